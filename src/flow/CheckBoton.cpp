/*
 * Turns button presses into events. A partner press raises three selection events and a skin press
 * one; both raise botonPresionado last, after the selection listeners have been called.
 */
#include "flow/CheckBoton.h"

#include "platform/scene/TypeBuilder.h"

void CheckBoton::CambiarPoseEsposa() {
    onSeleccionEsposa.Raise();
    onSeleccionEsposaRubia.Raise();
    onSeleccionEsposaPeloNegro.Raise();
    botonPresionado.Raise();
}

void CheckBoton::CambiarSkin() {
    onSeleccionSkin.Raise();
    botonPresionado.Raise();
}

namespace {

const bool registeredCheckBoton = RegisterComponent<CheckBoton>("CheckBoton", [](auto& type) {
    type.Operation("CambiarPoseEsposa", &CheckBoton::CambiarPoseEsposa);
    type.Operation("CambiarSkin", &CheckBoton::CambiarSkin);
});

}  // namespace
