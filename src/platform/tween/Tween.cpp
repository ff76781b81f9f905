#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"

namespace {

// The shorter way round from one angle to another, in (-180, 180].
float ShorterArc(float fromDegrees, float toDegrees) {
    float difference = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (difference <= -180.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    return difference;
}

}  // namespace

void Tween::Begin() {
    started = true;
    startTime = origin + delay;
    if (cycles < 0 && duration > 0.0) {
        endTime = std::numeric_limits<double>::infinity();
    } else {
        const int legs = loopType == LoopType::Yoyo ? 2 : 1;
        endTime = startTime + duration * legs * std::max(cycles, 1);
    }
    if (kind == TweenKind::Value) return;
    Transform& transform = target->transform;
    switch (kind) {
        case TweenKind::MoveLocalX:
            from.x = transform.localPosition.x;
            break;
        case TweenKind::MoveLocalY:
            from.x = transform.localPosition.y;
            break;
        case TweenKind::RotateEuler:
            from = transform.eulerAngles();
            span = ShorterArc(from[axis], to[axis]);
            break;
        case TweenKind::RotateAround:
            applied = 0.0f;
            break;
        case TweenKind::Scale:
            from = transform.localScale;
            break;
        case TweenKind::Value:
            break;
    }
}

double Tween::Seconds(float seconds) {
    if (!(seconds > 0.0f)) return 0.0;  // negative and NaN too
    if (std::isinf(seconds)) return seconds;
    const double value = seconds;
    const double scale = std::pow(10.0, 6.0 - std::floor(std::log10(value)));
    return std::nearbyint(value * scale) / scale;
}

void Tween::Rotate(float eased) {
    if (kind == TweenKind::RotateAround) {
        Turn(span * eased);
        return;
    }
    glm::vec3 angles = from;
    angles[axis] = from[axis] + span * eased;
    target->transform.SetEulerAngles(angles);
}

void Tween::Turn(float angle) {
    // Only the change since the last frame is applied, so whatever else turns the object is
    // kept, and the jump back at a restart is a whole turn for a 360 spin: it keeps spinning.
    const float step = angle - applied;
    applied = angle;
    if (step == 0.0f || to == glm::vec3(0.0f)) return;
    Transform& transform = target->transform;
    transform.SetRotation(glm::angleAxis(glm::radians(step), to) * transform.rotation());
}
