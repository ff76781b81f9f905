/*
 * Trigger zone that turns one contact into a full set of writes: both camera priorities, and which
 * of the player and rival objects are active. Whether the entering collider is on the player layer
 * decides them all.
 */
#include "cameras/CambioDeCamaraTobogan.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void CambioDeCamaraTobogan::OnTriggerEnter(Collider& other) {
    const bool esJugador = other.gameObject().layer == Capa::Jugador;
    // The player's entry gives 2 against 0, another's 0 against 1. Both sides are written each
    // time, so nothing of the previous entry remains.
    camJugador->SetPriority(esJugador ? 2 : 0);
    camNPC->SetPriority(esJugador ? 0 : 1);
    jugador->SetActive(esJugador);
    NPC1->SetActive(!esJugador);
    NPC2->SetActive(!esJugador);
}

namespace {

const bool registeredCambioDeCamaraTobogan =
    RegisterComponent<CambioDeCamaraTobogan>("CambioDeCamaraTobogan", [](auto& type) {
        type.Required("camJugador", &CambioDeCamaraTobogan::camJugador);
        type.Required("camNPC", &CambioDeCamaraTobogan::camNPC);
        type.Required("jugador", &CambioDeCamaraTobogan::jugador);
        type.Required("NPC1", &CambioDeCamaraTobogan::NPC1);
        type.Required("NPC2", &CambioDeCamaraTobogan::NPC2);
    });

}  // namespace
