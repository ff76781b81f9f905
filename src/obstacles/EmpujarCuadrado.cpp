/*
 * Moves the block with two tweens that start each other on completion, so no per-frame code is
 * needed.
 */
#include "obstacles/EmpujarCuadrado.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void EmpujarCuadrado::OnEnable() {
    Sacar();
}

// The 1 s pause and 0.5 s move here, matched in Meter, make the 3 s cycle.
void EmpujarCuadrado::Sacar() {
    Tweens::MoveLocalX(&gameObject(), 2.15f, 0.5f)
        .Delay(1.0f)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Meter(); });
}

void EmpujarCuadrado::Meter() {
    Tweens::MoveLocalX(&gameObject(), -0.04f, 0.5f)
        .Delay(1.0f)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { Sacar(); });
}

namespace {

const bool registeredEmpujarCuadrado =
    RegisterComponent<EmpujarCuadrado>("EmpujarCuadrado", [](auto&) {});

}  // namespace
