/*
 * Registers the slide camera; its template base writes priority 10, which the fall camera's 11 can
 * then outrank.
 */
#include "cameras/CamaraTobogan.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredCamaraTobogan =
    RegisterComponent<CamaraTobogan>("CamaraTobogan", [](auto& type) {
        type.template RequiresOnObject<VirtualCamera>("VirtualCamera");
        type.Operation("CambiarPrioridadIntro", &CamaraTobogan::CambiarPrioridadIntro);
    });

}  // namespace
