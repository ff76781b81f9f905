/*
 * Each start call takes a slot from the running engine's tween system, fills in where the tween is
 * to end and returns a handle to it. Object tweens go through Make, which turns down a null
 * target, and Handle, which turns that refusal into an empty handle, so the calls chained onto it
 * do nothing. Start values are left alone, since they are read off the target when the delay ends.
 * Value has no target to read and stores both ends at once.
 */
#include "platform/tween/Tweens.h"
#include "platform/scene/GameObject.h"

#include "platform/scene/Engine.h"
#include "platform/services/Debug.h"
#include "platform/tween/TweenSystem.h"

namespace {

TweenSystem& System() {
    return Engine::Current().tweens();
}

Tween* Make(TweenKind kind, GameObject* target, float duration) {
    if (target == nullptr) {
        Debug::Log("tween not started: it has no object");
        return nullptr;
    }
    // The target goes in twice: as the object written to, and as the subject whose life bounds the
    // tween and by which Kill finds it.
    return &System().Create(kind, target, *target, duration);
}

TweenHandle Handle(Tween* tween) {
    return tween == nullptr ? TweenHandle() : TweenHandle(*tween);
}

TweenHandle MoveLocal(TweenKind kind, GameObject* target, float to, float duration) {
    Tween* tween = Make(kind, target, duration);
    // Both moves keep their end in `to.x`, MoveLocalY too, because the system mixes `from.x` and
    // `to.x` for either kind and only then picks the coordinate to write.
    if (tween != nullptr) tween->to.x = to;
    return Handle(tween);
}

TweenHandle RotateEuler(GameObject* target, int axis, float degrees, float duration) {
    Tween* tween = Make(TweenKind::RotateEuler, target, duration);
    if (tween != nullptr) {
        tween->axis = static_cast<std::uint8_t>(axis);
        // `axis` indexes the vector, so 90 degrees about Y lands in `to.y`. It must be 0, 1 or 2.
        tween->to[axis] = degrees;
    }
    return Handle(tween);
}

}  // namespace

TweenHandle Tweens::MoveLocalX(GameObject* target, float x, float duration) {
    return MoveLocal(TweenKind::MoveLocalX, target, x, duration);
}

TweenHandle Tweens::MoveLocalY(GameObject* target, float y, float duration) {
    return MoveLocal(TweenKind::MoveLocalY, target, y, duration);
}

TweenHandle Tweens::RotateEulerX(GameObject* target, float degrees, float duration) {
    return RotateEuler(target, 0, degrees, duration);
}

TweenHandle Tweens::RotateEulerY(GameObject* target, float degrees, float duration) {
    return RotateEuler(target, 1, degrees, duration);
}

TweenHandle Tweens::RotateEulerZ(GameObject* target, float degrees, float duration) {
    return RotateEuler(target, 2, degrees, duration);
}

TweenHandle Tweens::RotateAround(GameObject* target, glm::vec3 worldAxis, float degrees,
                                 float duration) {
    Tween* tween = Make(TweenKind::RotateAround, target, duration);
    if (tween != nullptr) {
        // A zero axis turns nothing rather than filling the rotation with NaN.
        const float length = glm::length(worldAxis);
        // Dividing by the length makes the axis a unit vector: (0, 2, 0) becomes (0, 1, 0).
        tween->to = length > 1e-6f ? worldAxis / length : glm::vec3(0.0f);
        // Kept signed and unwrapped, so 720 means two turns and a negative angle turns the other
        // way.
        tween->span = degrees;
    }
    return Handle(tween);
}

TweenHandle Tweens::Scale(GameObject* target, glm::vec3 scale, float duration) {
    Tween* tween = Make(TweenKind::Scale, target, duration);
    if (tween != nullptr) tween->to = scale;
    return Handle(tween);
}

TweenHandle Tweens::Value(Component* owner, float from, float to, float duration) {
    if (owner == nullptr) {
        Debug::Log("value tween not started: it has no owner");
        return {};
    }
    // With no object to write to, the owner serves only as the subject: the tween ends when it
    // expires, or when Kill is given it.
    Tween& tween = System().Create(TweenKind::Value, nullptr, *owner, duration);
    tween.from.x = from;
    tween.to.x = to;
    return TweenHandle(tween);
}

void Tweens::Kill(GameObject* target) {
    // Matches on the subject alone, so a Value tween owned by one of this object's components
    // carries on; that one has to be killed through its component.
    System().Kill(target);
}

void Tweens::Kill(Component* owner) {
    System().Kill(owner);
}
