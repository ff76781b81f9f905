/*
 * Ends the run on a trigger contact: reports the finish to the GameManager, disables the movement
 * component and swaps the models.
 */
#include "player/finalbonus.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "player/ModelosDeVictoria.h"
#include "player/MovimientoJugador.h"

void finalbonus::Awake() {
    _scriptMovimiento = gameObject().GetComponent<MovimientoJugador>();
}

void finalbonus::OnTriggerEnter(Collider&) {
    Debug::Log("LLEGO A LA META");
    // Without a manager only the report is skipped; control is still taken away and the models
    // still change.
    if (GameManager* manager = GameManager::Instancia()) manager->SetLlegoAlaMeta(true);
    _scriptMovimiento->SetEnabled(false);
    MostrarModelosDeVictoria(_modelos);
}

namespace {

const bool registeredFinalbonus = RegisterComponent<finalbonus>("finalbonus", [](auto& type) {
    type.template RequiresOnObject<MovimientoJugador>("MovimientoJugador");
    // MostrarModelosDeVictoria switches entries 0 to 2, hence three.
    type.Required("_modelos", &finalbonus::_modelos).MinLength(3);
});

}  // namespace
