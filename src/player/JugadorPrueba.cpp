/*
 * Turns trigger and solid contacts into one knockdown path: both handlers end in Derribar, which
 * stops the follower and the movement component and starts a timed routine that restarts the
 * runner at the checkpoint found for the layer and tag. _checkChoque covers the time between, so a
 * second contact cannot start another knockdown. Update separately watches the track percent and
 * raises the camera events. perdioLaCarrera outlives a respawn and keeps control off after a lost
 * race.
 */
#include "player/JugadorPrueba.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Capas.h"
#include "core/Etiquetas.h"
#include "core/GameManager.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "player/CheckpointTable.h"
#include "player/MovJugadorPrueba.h"
#include "rivals/EnemigosPrueba.h"

namespace {

bool EsGolpeConEfectoAlAzar(int capa) {
    return capa == Capa::Obstaculo || capa == Capa::Obstaculo8 || capa == Capa::Obstaculo9 ||
           capa == Capa::Obstaculo15 || capa == Capa::Obstaculo21;
}

}  // namespace

void JugadorPrueba::Awake() {
    _animatorJugador = gameObject().GetComponentInChildren<Animator>();
    _followerJugador = gameObject().GetComponent<PathFollower>();
    _movimiento = gameObject().GetComponent<MovJugadorPrueba>();
}

void JugadorPrueba::OnEnable() {
    Listen(EnemigosPrueba::llegoAlaMeta, &JugadorPrueba::PerdioLaCarrera);
}

// OnTriggerEnter calls this again as its own filter, so what is heard and what is handled cannot
// drift apart.
bool JugadorPrueba::HearsTrigger(int otherLayer, const std::string&) const {
    return EsGolpeConEfectoAlAzar(otherLayer) || otherLayer == Capa::ObstaculoExplosion;
}

void JugadorPrueba::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    if (!HearsTrigger(capa, other.gameObject().tag)) return;
    GameManager* manager = GameManager::Instancia();
    TemplateRef efecto = nullptr;
    if (EsGolpeConEfectoAlAzar(capa)) {
        if (manager != nullptr) efecto = manager->GetHit();
    } else if (manager != nullptr) {
        // The explosion's layer, the only other one heard.
        efecto = manager->GetExplosion();
    }
    // The effect is fetched before this check, so GetHit or GetExplosion is still called for a
    // touch while the runner is down.
    if (_checkChoque) return;
    Derribar(efecto, capa, other.gameObject().tag);
}

void JugadorPrueba::OnCollisionEnter(Collision& collision) {
    const int capa = collision.gameObject->layer;
    if ((capa != Capa::Obstaculo && capa != Capa::ObstaculoExplosion) || _checkChoque) return;
    GameManager* manager = GameManager::Instancia();
    Derribar(manager != nullptr ? manager->GetHit() : nullptr, capa, collision.gameObject->tag);
}

void JugadorPrueba::Derribar(TemplateRef efecto, int capa, const std::string& etiqueta) {
    // Once down the slide the course is behind the runner: a late touch must not leave him
    // at a checkpoint with touch control off while the finale plays.
    if (_movimiento->enElTobogan()) return;
    // Set before golpeObstaculo is raised, so its listeners and later contacts find the runner
    // already down.
    _checkChoque = true;
    if (efecto != nullptr) {
        GameObject* copia =
            Instantiate(efecto, transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
        if (copia != nullptr) copia->transform.localScale = glm::vec3(0.2f);
    } else {
        Debug::Log("sin efecto de golpe: el nivel no lo tiene");
    }
    golpeObstaculo.Raise();
    _animatorJugador->SetBool("CaerHaciaDelante", true);
    _animatorJugador->SetBool("Correr", false);
    _followerJugador->SetFollow(false);
    _movimiento->SetEnabled(false);
    StartRoutine(Retraso(capa, etiqueta, 2.0f));
}

void JugadorPrueba::Respawn(int idObstaculo, const std::string& idPosObstaculo, float delay) {
    StartRoutine(Retraso(idObstaculo, idPosObstaculo, delay));
}

// idPos is taken by value because the coroutine outlives the call, while the tag Derribar passes
// belongs to an object that may be gone after the wait.
Routine JugadorPrueba::Retraso(int idObstaculo, std::string idPos, float delay) {
    co_await Wait(delay);
    // These layer and tag pairs only add a log line; the checkpoint comes from CheckpointFor
    // alone.
    const bool avisa = (idObstaculo == Capa::Obstaculo9 && idPos == Etiqueta::Segundo) ||
                       ((idObstaculo == Capa::Obstaculo15 || idObstaculo == Capa::Obstaculo21) &&
                        idPos == Etiqueta::Primer);
    if (avisa) Debug::Log("Reset segundo Obstaculo");
    const std::optional<int> i = CheckpointFor(idObstaculo, idPos);
    // A checkpoint the level does not give (or an unlisted pair) leaves the runner down.
    if (!i || *i >= static_cast<int>(obstaculos.size())) co_return;
    _followerJugador->Restart(obstaculos[static_cast<std::size_t>(*i)]);
    _animatorJugador->SetBool("CaerHaciaDelante", false);
    _animatorJugador->SetBool("Correr", false);
    // A lost race stays lost: the couple stands up but the finger no longer runs.
    if (!perdioLaCarrera) _movimiento->SetEnabled(true);
    // Cleared last; the early co_return above skips it, so a runner left down ignores later hits
    // too.
    _checkChoque = false;
}

void JugadorPrueba::Update() {
    if (index >= static_cast<int>(trigerCambioCamara.size())) return;
    const double p = _followerJugador->percent();
    // A camera point fires once percent is at or below its entry, in list order. With entries 0.6
    // and 0.3, a percent of 0.58 raises cambiarCamara and moves index to 1; 0.25 then raises
    // volverAcamara, and index 2 ends the checks.
    if (p > trigerCambioCamara[static_cast<std::size_t>(index)]) return;
    if (!nivelConCambioCamara || camaraCambiada) return;
    camaraCambiada = true;
    if (index == 1) {
        volverAcamara.Raise();
    } else {
        cambiarCamara.Raise();
    }
    ++index;
    // The latch is released after one second, so points close together fire one at a time.
    StartRoutine(Retraso(1.0f));
}

void JugadorPrueba::ResetBoton(float delay) {
    StartRoutine(Retraso(delay));
}

Routine JugadorPrueba::Retraso(float delay) {
    co_await Wait(delay);
    camaraCambiada = false;
}

// Stops the runner whatever perdio says; the value only decides whether a later respawn hands
// control back.
void JugadorPrueba::PerdioLaCarrera(bool perdio) {
    _animatorJugador->SetBool("Correr", false);
    _followerJugador->SetFollow(false);
    _movimiento->SetEnabled(false);
    perdioLaCarrera = perdio;
}

namespace {

const bool registeredJugadorPrueba =
    RegisterComponent<JugadorPrueba>("JugadorPrueba", [](auto& type) {
        type.template RequiresOnObject<PathFollower>("PathFollower");
        type.template RequiresOnObject<MovJugadorPrueba>("MovJugadorPrueba");
        type.template RequiresInChildren<Animator>("Animator");
        type.Optional("esposa", &JugadorPrueba::esposa);
        type.Optional("poseEsposa", &JugadorPrueba::poseEsposa);
        type.Required("obstaculos", &JugadorPrueba::obstaculos);
        type.Optional("nivelConCambioCamara", &JugadorPrueba::nivelConCambioCamara);
        type.Optional("trigerCambioCamara", &JugadorPrueba::trigerCambioCamara);
        type.Optional("camaraCambiada", &JugadorPrueba::camaraCambiada);
        type.Operation("ResetBoton", &JugadorPrueba::ResetBoton);
    });

}  // namespace
