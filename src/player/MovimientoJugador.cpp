/*
 * Holds the follower still until Intro raises inicioCarrera, then passes it to CorrerConElDedo on
 * each Update along with the animator and the respawned flag.
 */
#include "player/MovimientoJugador.h"

#include "flow/Intro.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/CorrerConElDedo.h"

void MovimientoJugador::Awake() {
    _jugadorFollower = gameObject().GetComponent<PathFollower>();
    _animJugador = gameObject().GetComponentInChildren<Animator>();
    _jugadorFollower->SetFollow(false);
}

void MovimientoJugador::OnEnable() {
    Listen(Intro::inicioCarrera, &MovimientoJugador::IniciarMovimiento);
}

void MovimientoJugador::Update() {
    if (_inicioCarrera) CorrerConElDedo(*_jugadorFollower, *_animJugador, respawned);
}

void MovimientoJugador::IniciarMovimiento() {
    // Not cleared again in this class, so disabling the component pauses the run and enabling it
    // resumes without another start event.
    _inicioCarrera = true;
}

namespace {

const bool registeredMovimientoJugador =
    RegisterComponent<MovimientoJugador>("MovimientoJugador", [](auto& type) {
        type.template RequiresOnObject<PathFollower>("PathFollower");
        type.template RequiresInChildren<Animator>("Animator");
        type.Optional("_esposa", &MovimientoJugador::_esposa);
    });

}  // namespace
