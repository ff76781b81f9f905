/*
 * Moves the object between local Y 0 and -0.77 without end, each tween's completion starting the
 * opposite one.
 */
#include "obstacles/Piston.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void Piston::OnEnable() {
    Sacar();
}

void Piston::Sacar() {
    Tweens::MoveLocalY(&gameObject(), 0.0f, 0.5f)
        .Delay(delay)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Meter(); });
}

void Piston::Meter() {
    Tweens::MoveLocalY(&gameObject(), -0.77f, 0.5f)
        .Delay(1.0f)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Sacar(); });
}

namespace {

const bool registeredPiston = RegisterComponent<Piston>(
    "Piston", [](auto& type) { type.Optional("delay", &Piston::delay).NonNegative(); });

}  // namespace
