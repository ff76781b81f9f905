/*
 * Jolts the obstacle on a player contact and sets a flag that blocks further jolts until a delayed
 * routine clears it.
 */
#include "obstacles/ObstaculoShake.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kAngulo = 20.0f;
constexpr float kDuracionSacudida = 0.5f;
constexpr float kBloqueo = 2.2f;

}  // namespace

void ObstaculoShake::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != Capa::Jugador || _checkColision) return;
    // Set before the tween starts, so a second contact cannot stack another jolt on this one.
    _checkColision = true;
    Tweens::RotateEulerX(&gameObject(), kAngulo, kDuracionSacudida)
        .Loops(1, LoopType::Yoyo)
        .Ease(Ease::InBounce);
    StartRoutine(Retraso(kBloqueo));
}

void ObstaculoShake::Tween(float delay) {
    // Does not cancel a release already pending: calling this with 0.5 right at a contact reopens
    // the obstacle after 0.5 s instead of 2.2 s.
    StartRoutine(Retraso(delay));
}

Routine ObstaculoShake::Retraso(float delay) {
    co_await Wait(delay);
    _checkColision = false;
}

namespace {

const bool registeredObstaculoShake = RegisterComponent<ObstaculoShake>(
    "ObstaculoShake", [](auto& type) { type.Operation("Tween", &ObstaculoShake::Tween); });

}  // namespace
