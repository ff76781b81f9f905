/*
 * Starts one endless tween on enable that spins the object about Z.
 */
#include "obstacles/RotarAspas.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void RotarAspas::OnEnable() {
    // Either sign ends a whole turn where it began, so the restart shows no jump.
    const float angulo = _direccion == -1 ? 360.0f : -360.0f;
    Tweens::RotateAround(&gameObject(), glm::vec3(0, 0, 1), angulo, 3.0f)
        .Loops(-1, LoopType::Restart);
}

namespace {

const bool registeredRotarAspas = RegisterComponent<RotarAspas>(
    "RotarAspas", [](auto& type) { type.Optional("_direccion", &RotarAspas::_direccion); });

}  // namespace
