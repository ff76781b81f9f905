/*
 * Drives a rival couple that is knocked down by trigger but finishes by position: Update compares
 * the follower's percent with `final`. A hit sets `_checkChoque`, stops the follower and starts
 * DelayReaparecer, which moves the couple to a checkpoint and hands over to DelayCorrer to run
 * again. The runner's slide events only set `jugadorGano`; Update reads it at the finish to choose
 * between a quiet stop and a win with celebration. `terminoCarrera` then ends the checks.
 */
#include "rivals/EnemigosPrueba.h"

#include "core/Capas.h"
#include "core/Etiquetas.h"
#include "core/GameManager.h"
#include "flow/TapToStartPrueba.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "player/CheckpointTable.h"
#include "player/MovJugadorPrueba.h"

namespace {

// Obstaculo16, Obstaculo17 and Obstaculo19 are not listed, so unlike in Enemigos they do not knock
// this couple down.
bool EsObstaculo(int capa) {
    return capa == Capa::Obstaculo || capa == Capa::ObstaculoExplosion ||
           capa == Capa::Obstaculo8 || capa == Capa::Obstaculo9 || capa == Capa::Obstaculo15 ||
           capa == Capa::Obstaculo21;
}

// The checkpoint a tag names on its own, for obstacles the table does not list.
int CheckpointDeLaEtiqueta(const std::string& tag) {
    if (tag == Etiqueta::Primer) return 0;
    if (tag == Etiqueta::Segundo) return 1;
    if (tag == Etiqueta::Tercer) return 2;
    return -1;
}

}  // namespace

void EnemigosPrueba::Awake() {
    _delay = static_cast<float>(Random::Range(2, 4));
    _enemigosFollower = gameObject().GetComponent<PathFollower>();
    _colliderEnemigo = gameObject().GetComponent<BoxCollider>();
    _animEnemigo = gameObject().GetComponentInChildren<Animator>();
    _animEsposArriba = esposaArriba->GetComponentInChildren<Animator>();
}

void EnemigosPrueba::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &EnemigosPrueba::LlamarFollower);
    // A rival finishing after the runner reached the slide trigger, as after the slide itself,
    // no longer wins: the couple is already on its way to the pool.
    Listen(MovJugadorPrueba::llegoAlTobogan, &EnemigosPrueba::DejarCarrera);
    Listen(MovJugadorPrueba::seTiraPorElTobogan, &EnemigosPrueba::DejarCarrera);
}

void EnemigosPrueba::LlamarFollower() {
    StartRoutine(DelayCorrer(true, _delay));
}

void EnemigosPrueba::DejarCarrera() {
    jugadorGano = true;
}

void EnemigosPrueba::DejarDeCorrer() {
    StartRoutine(DelayCorrer(false, 0.0f));
    terminoCarrera = true;
}

void EnemigosPrueba::ApagarFollower() {
    _enemigosFollower->SetFollow(false);
}

void EnemigosPrueba::Follower(bool seguir, float retraso) {
    StartRoutine(DelayCorrer(seguir, retraso));
}

// A stop is dropped too when a hit lands during its wait; OnTriggerEnter has already halted the
// follower by then.
Routine EnemigosPrueba::DelayCorrer(bool seguir, float retraso) {
    const int golpes = _golpes;
    co_await Wait(retraso);
    // A start decided before a hit, or before the race ended, must not set a fallen or
    // finished couple running.
    if (golpes != _golpes || (seguir && terminoCarrera)) co_return;
    _enemigosFollower->SetFollow(seguir);
    _animEnemigo->SetBool("Correr", true);
    if (BoxCollider* collider = _colliderEnemigo.get()) collider->SetEnabled(true);
}

bool EnemigosPrueba::HearsTrigger(int otherLayer, const std::string&) const {
    return EsObstaculo(otherLayer);
}

void EnemigosPrueba::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    if (!HearsTrigger(capa, other.gameObject().tag) || _checkChoque) return;
    // Stays set until the respawn, so one fall runs one respawn routine and further contacts
    // meanwhile are ignored.
    _checkChoque = true;
    ++_golpes;
    _enemigosFollower->SetFollow(false);
    if (GameManager* manager = GameManager::Instancia()) {
        if (TemplateRef efecto = manager->GetHit()) {
            GameObject* copia =
                Instantiate(efecto, transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
            if (copia != nullptr) copia->transform.localScale = glm::vec3(0.2f);
        }
    }
    _animEnemigo->SetBool("Correr", false);
    if (Animator* arriba = _animEsposArriba.get()) arriba->SetBool("CaerseDeEspaldas", true);
    _animEnemigo->SetBool("CaerHaciaDelante", true);
    // A draw of 4, 5 or 6 seconds is the wait before the respawn; DelayReaparecer then adds a
    // fixed 3 seconds before the run, so a draw of 4 means about 7 seconds in all.
    _delay = static_cast<float>(Random::Range(4, 7));
    StartRoutine(DelayReaparecer(capa, other.gameObject().tag, _delay));
}

// `idPos` is taken by value so the routine keeps its own copy of the tag across the wait, when the
// obstacle may be gone.
Routine EnemigosPrueba::DelayReaparecer(int idObstaculo, std::string idPos, float retraso) {
    co_await Wait(retraso);
    // An obstacle the table does not list still sends the couple back by its tag, and the
    // couple always gets up, so a mislabelled obstacle cannot make a rival immune.
    const int i = CheckpointFor(idObstaculo, idPos).value_or(CheckpointDeLaEtiqueta(idPos));
    // With two entries in `obstaculos`, an index of 2 from the third tag fails this check, as does
    // -1: there is no restart and the couple gets up where it fell.
    if (i >= 0 && i < static_cast<int>(obstaculos.size())) {
        _enemigosFollower->Restart(obstaculos[static_cast<std::size_t>(i)]);
    }
    // Contacts count again from here, even during the 3 second pause below; a hit then raises
    // `_golpes` and voids the start that is waiting.
    _checkChoque = false;
    if (terminoCarrera) co_return;
    if (_animEnemigo->GetBool("Correr")) _animEnemigo->SetBool("Correr", false);
    if (Animator* arriba = _animEsposArriba.get()) arriba->SetBool("CaerseDeEspaldas", false);
    _animEnemigo->SetBool("CaerHaciaDelante", false);
    StartRoutine(DelayCorrer(true, 3.0f));
}

void EnemigosPrueba::Update() {
    const double p = _enemigosFollower->percent();
    // The finish lies at or below `final`, not above it: with `final` at 0.05, a reading of 0.06
    // carries on and 0.05 ends the race.
    if (p > final || terminoCarrera) return;
    if (jugadorGano) {
        _enemigosFollower->SetFollow(false);  // beaten: it simply stops
    } else {
        llegoAlaMeta.Raise(true);
        _enemigosFollower->SetFollow(false);
        Celebrar();
    }
    // Set on both branches, so the finish is handled once and a start still waiting in DelayCorrer
    // is voided.
    terminoCarrera = true;
}

void EnemigosPrueba::Celebrar() {
    Tweens::RotateEulerY(esposo.get(), 180.0f, 0.5f);
    _animEnemigo->SetBool("Bailar", true);
    esposaArriba->SetActive(false);
    esposa->SetActive(true);
}

namespace {

const bool registeredEnemigosPrueba =
    RegisterComponent<EnemigosPrueba>("EnemigosPrueba", [](auto& type) {
        type.template RequiresOnObject<PathFollower>("PathFollower");
        type.template RequiresInChildren<Animator>("Animator");
        type.Required("esposa", &EnemigosPrueba::esposa);
        type.Required("esposaArriba", &EnemigosPrueba::esposaArriba);
        type.Required("esposo", &EnemigosPrueba::esposo);
        type.Required("obstaculos", &EnemigosPrueba::obstaculos);
        type.Required("final", &EnemigosPrueba::final);
        type.Operation("DejarDeCorrer", &EnemigosPrueba::DejarDeCorrer);
        type.Operation("ApagarFollower", &EnemigosPrueba::ApagarFollower);
        type.Operation("LlamarFollower", &EnemigosPrueba::LlamarFollower);
    });

}  // namespace
