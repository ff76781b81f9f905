#include "player/JugadorBETA.h"

#include "core/Capas.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovimientoJugador.h"

double JugadorBETA::ReinicioDe(int capa) {
    switch (capa) {
        case Capa::Obstaculo:
            return 0.739;
        case Capa::ObstaculoExplosion:
            return 0.113;
        case Capa::Obstaculo8:
            return 0.935;
        case Capa::Obstaculo9:
            return 0.631;
        default:
            return -1.0;
    }
}

void JugadorBETA::Awake() {
    _jugadorFollower = gameObject().GetComponent<PathFollower>();
    _scriptMovimiento = gameObject().GetComponent<MovimientoJugador>();
    _animJugador = gameObject().GetComponentInChildren<Animator>();
}

void JugadorBETA::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    if (capa == Capa::Meta) {
        if (GameManager* manager = GameManager::Instancia()) manager->SetLlegoAlaMeta(true);
        _jugadorFollower->SetFollow(false);
        _scriptMovimiento->SetEnabled(false);
        _animJugador->SetBool("Bailar", true);
    } else if (ReinicioDe(capa) >= 0.0) {
        _jugadorFollower->SetFollow(false);
        Respawnear(capa);
    }
}

void JugadorBETA::Respawnear(int obstaculo) {
    const double porcentaje = ReinicioDe(obstaculo);
    if (porcentaje >= 0.0) _jugadorFollower->Restart(porcentaje);
}

namespace {

const bool registered = RegisterComponent<JugadorBETA>("JugadorBETA", [](auto& type) {
    type.template RequiresOnObject<PathFollower>("PathFollower");
    type.template RequiresOnObject<MovimientoJugador>("MovimientoJugador");
    type.template RequiresInChildren<Animator>("Animator");
    type.Operation("Respawnear", &JugadorBETA::Respawnear);
});

}  // namespace
