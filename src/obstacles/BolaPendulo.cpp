/*
 * Hides and shows the ball's renderer through pairs of delayed routines, one pair at start and one
 * per player contact.
 */
#include "obstacles/BolaPendulo.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void BolaPendulo::Awake() {
    _renderer = gameObject().GetComponent<MeshRenderer>();
}

void BolaPendulo::Start() {
    StartRoutine(Retraso(false, 0.0f));
    // The ball is also hidden at level start and appears after 1 s.
    StartRoutine(Retraso(true, 1.0f));
}

void BolaPendulo::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != Capa::Jugador) return;
    // No lock-out: an earlier contact's show may bring the ball back before this one's.
    StartRoutine(Retraso(false, 0.0f));
    // After contacts at 0 s and 1.5 s, the first routine shows the ball at 2 s, not 3.5 s.
    StartRoutine(Retraso(true, 2.0f));
}

Routine BolaPendulo::Retraso(bool estado, float delay) {
    co_await Wait(delay);
    if (_renderer) _renderer->SetEnabled(estado);
}

namespace {

const bool registeredBolaPendulo = RegisterComponent<BolaPendulo>("BolaPendulo", [](auto& type) {
    type.template RequiresOnObject<MeshRenderer>("MeshRenderer");
});

}  // namespace
