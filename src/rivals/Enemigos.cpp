/*
 * Runs a rival couple along a PathFollower by way of delayed routines. The race-start event leads
 * to DelayCorrer; a trigger on an obstacle layer leads through Golpe to DelayReaparecer, which
 * puts the couple back and schedules DelayCorrer again. These routines can overlap, so they share
 * state: `_golpes` dates a decision, `_respawned` mutes contacts between standing up and running,
 * and `terminoCarrera` blocks further starts. Touching the finish raises llegoAlaMeta, stops the
 * follower and starts the celebration.
 */
#include "rivals/Enemigos.h"

#include "core/Capas.h"
#include "core/GameManager.h"
#include "core/LayerTable.h"
#include "flow/TapToStartPrueba.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "player/Jugador.h"

namespace {

using Reinicios = LayerTable<double>;

// Where a rival knocked down by each obstacle layer is put back, as a fraction of the track; a
// layer not listed does not knock it down.
constexpr Reinicios::Row kFilasEnemigos[] = {
    {Capa::Obstaculo, nullptr, 0.9},     {Capa::ObstaculoExplosion, nullptr, 0.113},
    {Capa::Obstaculo8, nullptr, 0.935},  {Capa::Obstaculo9, nullptr, 0.4},
    {Capa::Obstaculo16, nullptr, 0.4},   {Capa::Obstaculo15, nullptr, 0.85},
    {Capa::Obstaculo17, nullptr, 0.85},  {Capa::Obstaculo19, nullptr, 0.85},
    {Capa::Obstaculo21, nullptr, 0.943},
};

// This one table decides both whether a layer knocks the couple down and where it restarts, so a
// new row changes HearsTrigger, OnTriggerEnter and DelayReaparecer together. A hit on Obstaculo9,
// for example, ends in Restart(0.4).
constexpr Reinicios kReiniciosEnemigos{kFilasEnemigos};

}  // namespace

std::optional<double> Enemigos::ReinicioDe(int capa) {
    return kReiniciosEnemigos.Find(capa);
}

void Enemigos::Awake() {
    // The integer range leaves out its upper end, so the first start comes 2 or 3 seconds after
    // the race event.
    _delay = static_cast<float>(Random::Range(2, 4));
    _enemigosFollower = gameObject().GetComponent<PathFollower>();
    _colliderEnemigo = gameObject().GetComponent<BoxCollider>();
    _animEnemigo = gameObject().GetComponentInChildren<Animator>();
    if (GameObject* arriba = esposaArriba.get()) {
        _animEsposArriba = arriba->GetComponentInChildren<Animator>();
    }
}

void Enemigos::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &Enemigos::LlamarFollower);
    Listen(Jugador::llegoMeta, &Enemigos::DejarDeCorrer);
}

void Enemigos::LlamarFollower() {
    StartRoutine(DelayCorrer(true, _delay));
}

void Enemigos::DejarDeCorrer() {
    StartRoutine(DelayCorrer(false, 0.0f));
    // Also voids any start still waiting in DelayCorrer; the stop above gets through because that
    // check applies only when `seguir` is true.
    terminoCarrera = true;
}

void Enemigos::ApagarFollower() {
    _enemigosFollower->SetFollow(false);
}

void Enemigos::Follower(bool seguir, float retraso) {
    StartRoutine(DelayCorrer(seguir, retraso));
}

Routine Enemigos::DelayCorrer(bool seguir, float retraso) {
    const int golpes = _golpes;
    co_await Wait(retraso);
    // A start decided before a later hit, or before the player finished, must not set a
    // fallen or finished couple running.
    if (seguir && (golpes != _golpes || terminoCarrera)) co_return;
    _enemigosFollower->SetFollow(seguir);
    _animEnemigo->SetBool("Correr", true);
    if (BoxCollider* collider = _colliderEnemigo.get()) collider->SetEnabled(true);
    // Contacts count again from here, after being muted since the couple stood up.
    _respawned = false;
}

bool Enemigos::HearsTrigger(int otherLayer, const std::string&) const {
    return otherLayer == Capa::Meta || otherLayer == Capa::ColliderEnemigo ||
           kReiniciosEnemigos.Find(otherLayer).has_value();
}

void Enemigos::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    // While `_respawned` is true every contact is dropped, the finish included, so an obstacle
    // near the restart point cannot knock the couple down again before it runs.
    if (_respawned || !HearsTrigger(capa, other.gameObject().tag)) return;
    if (capa == Capa::Meta) {
        llegoAlaMeta.Raise(true);
        _enemigosFollower->SetFollow(false);
        Celebrar();
    } else if (capa == Capa::ColliderEnemigo) {
        if (BoxCollider* collider = _colliderEnemigo.get()) collider->SetEnabled(true);
    } else if (kReiniciosEnemigos.Find(capa)) {
        Golpe(capa);
    }
}

void Enemigos::Golpe(int capa) {
    // Raised before the respawn routine is started, so that routine records the new count, while
    // starts and respawns from earlier hits find theirs out of date.
    ++_golpes;
    _enemigosFollower->SetFollow(false);
    _animEnemigo->SetBool("Correr", false);
    // The first obstacle's effect is a small one at the waist; the others burst overhead.
    const bool pequeno = capa == Capa::Obstaculo;
    GameManager* manager = GameManager::Instancia();
    // Without a manager or an effect the fall still goes on, just with nothing spawned.
    if (TemplateRef efecto = manager != nullptr ? manager->GetHit() : nullptr) {
        const glm::vec3 arriba(0.0f, pequeno ? 0.3f : 1.5f, 0.0f);
        GameObject* copia = Instantiate(efecto, transform().position() + arriba);
        if (copia != nullptr && pequeno) copia->transform.localScale = glm::vec3(0.2f);
    }
    if (Animator* arriba = _animEsposArriba.get()) arriba->SetBool("CaerseDeEspaldas", true);
    _animEnemigo->SetBool("CaerHaciaDelante", true);
    // Gives 4, 5 or 6 seconds, used only after the 2 second respawn wait: a draw of 5 sets the
    // couple running about 7 seconds after the hit.
    _delay = static_cast<float>(Random::Range(4, 7));
    StartRoutine(DelayReaparecer(capa, 2.0f));
}

Routine Enemigos::DelayReaparecer(int idObstaculo, float retraso) {
    const int golpes = _golpes;
    co_await Wait(retraso);
    // A further hit while down brings its own respawn; only the latest one stands them up.
    if (golpes != _golpes) co_return;
    if (const std::optional<double> porcentaje = kReiniciosEnemigos.Find(idObstaculo)) {
        _enemigosFollower->Restart(*porcentaje);
    }
    if (terminoCarrera) co_return;
    if (_animEnemigo->GetBool("Correr")) _animEnemigo->SetBool("Correr", false);
    _respawned = true;
    if (Animator* arriba = _animEsposArriba.get()) arriba->SetBool("CaerseDeEspaldas", false);
    _animEnemigo->SetBool("CaerHaciaDelante", false);
    StartRoutine(DelayCorrer(true, _delay));
}

void Enemigos::Celebrar() {
    Tweens::RotateEulerY(esposo.get(), 180.0f, 0.5f);
    _animEnemigo->SetBool("Bailar", true);
    if (GameObject* arriba = esposaArriba.get()) arriba->SetActive(false);
    if (GameObject* abajo = esposa.get()) abajo->SetActive(true);
}

namespace {

const bool registeredEnemigos = RegisterComponent<Enemigos>("Enemigos", [](auto& type) {
    type.template RequiresOnObject<PathFollower>("PathFollower");
    type.template RequiresInChildren<Animator>("Animator");
    type.Required("esposa", &Enemigos::esposa);
    type.Required("esposaArriba", &Enemigos::esposaArriba);
    type.Required("esposo", &Enemigos::esposo);
    type.Operation("DejarDeCorrer", &Enemigos::DejarDeCorrer);
    type.Operation("ApagarFollower", &Enemigos::ApagarFollower);
    type.Operation("LlamarFollower", &Enemigos::LlamarFollower);
});

}  // namespace
