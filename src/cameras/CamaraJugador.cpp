/*
 * Trigger zone that writes 1 to the player camera and 0 to the hammer camera, the reverse of the
 * swap in CamaraMartillo.
 */
#include "cameras/CamaraJugador.h"

#include "platform/scene/TypeBuilder.h"

void CamaraJugador::OnTriggerEnter(Collider&) {
    _camaraJugador->SetPriority(1);
    _camaraMartillos->SetPriority(0);
}

namespace {

const bool registeredCamaraJugador =
    RegisterComponent<CamaraJugador>("CamaraJugador", [](auto& type) {
        type.Required("_camaraJugador", &CamaraJugador::_camaraJugador);
        type.Required("_camaraMartillos", &CamaraJugador::_camaraMartillos);
    });

}  // namespace
