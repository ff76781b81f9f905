/*
 * Registers the fall camera; its template base writes priority 11, one above the slide camera's
 * 10.
 */
#include "cameras/CamaraCaida.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredCamaraCaida = RegisterComponent<CamaraCaida>("CamaraCaida", [](auto& type) {
    type.template RequiresOnObject<VirtualCamera>("VirtualCamera");
    type.Operation("CambiarPrioridadIntro", &CamaraCaida::CambiarPrioridadIntro);
});

}  // namespace
