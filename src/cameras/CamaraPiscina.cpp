/*
 * Registers the pool camera; its template base writes priority 14, above the slide's 10 and the
 * fall's 11.
 */
#include "cameras/CamaraPiscina.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredCamaraPiscina =
    RegisterComponent<CamaraPiscina>("CamaraPiscina", [](auto& type) {
        type.template RequiresOnObject<VirtualCamera>("VirtualCamera");
        type.Operation("CambiarPrioridadIntro", &CamaraPiscina::CambiarPrioridadIntro);
    });

}  // namespace
