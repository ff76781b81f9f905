/*
 * Swings the hammer between 90 and 0 degrees about Z, with two tweens that start each other once
 * the race-start event arrives.
 */
#include "obstacles/Martillo.h"

#include "flow/TapToStartPrueba.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void Martillo::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &Martillo::Levantar);
}

void Martillo::Levantar() {
    Tweens::RotateEulerZ(&gameObject(), 90.0f, 0.5f)
        .Delay(0.5f)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Bajar(); });
}

// Falling takes 0.2 s after a 1 s hold, against 0.5 s and 0.5 s for raising, so a full cycle lasts
// 2.2 s.
void Martillo::Bajar() {
    Tweens::RotateEulerZ(&gameObject(), 0.0f, 0.2f)
        .Delay(1.0f)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Levantar(); });
}

namespace {

const bool registeredMartillo = RegisterComponent<Martillo>(
    "Martillo", [](auto& type) { type.Operation("Levantar", &Martillo::Levantar); });

}  // namespace
