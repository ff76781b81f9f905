/*
 * Leans the targets of waiting bounce tweens back by means of matrices, without writing to their
 * transforms. Aim picks the tweens about to start and stores a world-space change for each; Of
 * joins the changes of an object and its parents. Of reads only what the last Aim stored.
 */
#include "render/WindUp.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

glm::mat4 ParentWorld(const GameObject& object) {
    return object.parent() != nullptr ? object.parent()->transform.WorldMatrix() : glm::mat4(1.0f);
}

}  // namespace

void WindUp::Aim(const Engine& engine, double now) {
    drawn_.clear();
    engine.tweens().Waiting(waiting_);
    for (const Tween* tween : waiting_) {
        if (tween->ease != Ease::OutBounce) continue;
        const bool swing = tween->kind == TweenKind::RotateEuler && tween->axis == 2;
        if (!swing && tween->kind != TweenKind::MoveLocalX) continue;
        const double left = tween->origin + tween->delay - now;
        // Skips tweens whose start has passed or is more than kSeconds away.
        if (left < 0.0 || left > kSeconds) continue;
        // Leans back quickly at first and holds at its furthest just before the stroke.
        const auto k = static_cast<float>(1.0 - left / kSeconds);
        // With 0.15 s left k is 0.5 and lean is 1 - 0.25 = 0.75.
        const float lean = 1.0f - (1.0f - k) * (1.0f - k);
        const GameObject& target = *tween->target;
        const glm::mat4 parent = ParentWorld(target);
        glm::mat4 change(1.0f);
        if (swing) {
            float ahead = tween->to.z - target.transform.localEulerAngles().z;
            // Takes the short way round: from 350 to 10 degrees is -340, which becomes 20, so the
            // lean goes to the negative side.
            ahead = std::remainder(ahead, 360.0f);
            const float back = ahead > 0.0f ? -kSwingDegrees : kSwingDegrees;
            const glm::mat4 world = target.transform.WorldMatrix();
            change = world * glm::rotate(glm::mat4(1.0f), glm::radians(back * lean), {0, 0, 1}) *
                     glm::inverse(world);
        } else {
            const float ahead = tween->to.x - target.transform.localPosition.x;
            const float back = ahead > 0.0f ? -kPushMetres : kPushMetres;
            // Shifts along the parent's x axis, the one localPosition.x is measured on.
            change = parent * glm::translate(glm::mat4(1.0f), {back * lean, 0.0f, 0.0f}) *
                     glm::inverse(parent);
        }
        drawn_.emplace_back(&target, change);
    }
}

std::optional<glm::mat4> WindUp::Of(const GameObject& object) const {
    std::optional<glm::mat4> change;
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        for (const auto& [target, drawn] : drawn_) {
            // The walk goes outward, so a parent's change is put in front and carries the child's
            // lean along.
            if (target == at) change = change ? drawn * *change : drawn;
        }
    }
    return change;
}
