/*
 * Gates the hold-to-run step behind the start event, then hands the runner over to a timed slide.
 * Update calls CorrerConElDedo while _inicioCarrera is set; TirarseTobogan clears it, sets the
 * follower going and starts Retraso, which drives the animation and raises the slide events in
 * order.
 */
#include "player/MovJugadorPrueba.h"

#include "flow/TapToStartPrueba.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/CorrerConElDedo.h"

void MovJugadorPrueba::Awake() {
    _followerJugador = gameObject().GetComponent<PathFollower>();
    _animJugador = gameObject().GetComponentInChildren<Animator>();
    _followerJugador->SetFollow(false);
}

void MovJugadorPrueba::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &MovJugadorPrueba::IniciarMovimiento);
}

void MovJugadorPrueba::Update() {
    if (_inicioCarrera) Movimiento();
}

void MovJugadorPrueba::IniciarMovimiento() {
    // The flag survives the component being disabled, so a runner knocked down mid-race resumes
    // when JugadorPrueba enables it again.
    _inicioCarrera = true;
}

void MovJugadorPrueba::Movimiento() {
    CorrerConElDedo(*_followerJugador, *_animJugador, respawned);
}

void MovJugadorPrueba::TirarseTobogan() {
    // Cleared so that Update no longer steers the follower, which is left running below.
    _inicioCarrera = false;
    _enElTobogan = true;
    _followerJugador->SetFollow(true);  // down the rest of the track on its own
    StartRoutine(Retraso(0.5f));
    llegoAlTobogan.Raise();
}

void MovJugadorPrueba::Sentarse(float delay) {
    StartRoutine(Retraso(delay));
}

void MovJugadorPrueba::Caer(float delay) {
    StartRoutine(Retraso(delay));
}

Routine MovJugadorPrueba::Retraso(float delay) {
    co_await Wait(delay);
    _animJugador->SetBool("Correr", false);
    _animJugador->SetBool("Slide", true);
    seTiraPorElTobogan.Raise();
    // With the 0.5 from TirarseTobogan, the slide starts at 0.5 s and this wait lasts 3 s, so Caer
    // is set 3.5 s after the call.
    co_await Wait(6.0 * delay);
    salioDelTobogan.Raise();
    _animJugador->SetBool("Caer", true);
}

void MovJugadorPrueba::Apagar() {
    // Deactivated first, so onLlegoPiscina listeners find the runner already off.
    gameObject().SetActive(false);
    onLlegoPiscina.Raise();
}

namespace {

const bool registeredMovJugadorPrueba =
    RegisterComponent<MovJugadorPrueba>("MovJugadorPrueba", [](auto& type) {
        type.template RequiresOnObject<PathFollower>("PathFollower");
        type.template RequiresInChildren<Animator>("Animator");
        type.Optional("timer", &MovJugadorPrueba::timer);
        type.Operation("TirarseTobogan", &MovJugadorPrueba::TirarseTobogan);
        type.Operation("Sentarse", &MovJugadorPrueba::Sentarse);
        type.Operation("Caer", &MovJugadorPrueba::Caer);
        type.Operation("Apagar", &MovJugadorPrueba::Apagar);
    });

}  // namespace
