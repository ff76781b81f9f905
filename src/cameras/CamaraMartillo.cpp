/*
 * Trigger zone that writes 0 to the player camera and 1 to the hammer camera; the swap stays until
 * another component writes them again.
 */
#include "cameras/CamaraMartillo.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void CamaraMartillo::OnTriggerEnter(Collider& other) {
    // Without this test a rival entering first would take the view off the player.
    if (other.gameObject().layer != Capa::Jugador) return;
    _camaraJugador->SetPriority(0);
    _camaraMartillos->SetPriority(1);
}

namespace {

const bool registeredCamaraMartillo =
    RegisterComponent<CamaraMartillo>("CamaraMartillo", [](auto& type) {
        type.Required("_camaraJugador", &CamaraMartillo::_camaraJugador);
        type.Required("_camaraMartillos", &CamaraMartillo::_camaraMartillos);
    });

}  // namespace
