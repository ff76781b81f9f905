#include "obstacles/RotarObstaculo.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void RotarObstaculo::OnEnable() {
    const float angulo = _direccion == -1 ? 360.0f : -360.0f;
    Tweens::RotateAround(&gameObject(), glm::vec3(0, 1, 0), angulo, velocidad)
        .Loops(-1, LoopType::Restart);
}

namespace {

const bool registeredRotarObstaculo =
    RegisterComponent<RotarObstaculo>("RotarObstaculo", [](auto& type) {
        // Seconds per turn: a zero or negative period would never turn or divide by zero.
        type.Optional("velocidad", &RotarObstaculo::velocidad).Positive();
        type.Optional("_direccion", &RotarObstaculo::_direccion);
    });

}  // namespace
