#include "render/SightLine.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/VirtualCamera.h"

namespace {

// Closer to the lens than this, a surface fills the screen with one colour.
constexpr float kNearRoom = 1.5f;
// Heights above the target's origin from its feet to the head of the partner on its back, and
// offsets to either side as the camera sees it.
constexpr std::array<float, 4> kMarkHeights{0.2f, 0.9f, 1.6f, 2.3f};
constexpr std::array<float, 3> kMarkSides{-0.4f, 0.0f, 0.4f};

// Whether the segment from `a` to `b` meets the box of half extents `half` about the origin.
bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(a[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - a[axis]) / d[axis];
        float t1 = (half[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    const float t = glm::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + d * t);
}

glm::vec3 Scale(const glm::mat4& model) {
    return {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
            glm::length(glm::vec3(model[2]))};
}

}  // namespace

void SightLine::Aim(const Engine& engine) {
    const CameraView& view = engine.cameras().view();
    eye_ = view.position;
    const VirtualCamera* live = engine.cameras().live();
    target_ = live != nullptr ? live->lookAt.get() : nullptr;
    const glm::vec3 base = target_ != nullptr ? target_->transform.position() : eye_;
    const glm::vec3 right = view.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    std::size_t i = 0;
    for (const float height : kMarkHeights) {
        for (const float side : kMarkSides) {
            marks_[i++] =
                target_ != nullptr ? base + glm::vec3(0.0f, height, 0.0f) + right * side : eye_;
        }
    }
    glm::vec3 low = eye_;
    glm::vec3 high = eye_;
    for (const glm::vec3& mark : marks_) {
        low = glm::min(low, mark);
        high = glm::max(high, mark);
    }
    lines_ = 0.5f * (low + high);
    linesRadius_ = glm::distance(lines_, eye_);
    for (const glm::vec3& mark : marks_)
        linesRadius_ = std::max(linesRadius_, glm::distance(lines_, mark));
}

float SightLine::Reach(const glm::mat4& model, const glm::vec3& size) {
    return 0.5f * glm::length(size * Scale(model)) + kNearRoom;
}

float SightLine::Opacity(const glm::mat4& model, const glm::vec3& size) const {
    return Opacity(model, size, Reach(model, size));
}

float SightLine::Across(const glm::mat4& model, const glm::vec3& size, float reach) const {
    const glm::vec3 centre(model[3]);
    bool near = glm::distance(centre, eye_) < reach;
    for (const glm::vec3& mark : marks_)
        near = near || DistanceToSegment(centre, eye_, mark) < reach;
    if (!near) return 1.0f;
    const glm::vec3 scale = Scale(model);
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 eye(toLocal * glm::vec4(eye_, 1.0f));
    const glm::vec3 half = 0.5f * glm::abs(size);
    const glm::vec3 room = glm::vec3(kNearRoom) / glm::max(scale, glm::vec3(1e-4f));
    if (glm::all(glm::lessThan(glm::abs(eye), half + room))) return kSeeThrough;
    for (const glm::vec3& mark : marks_) {
        if (SegmentMeetsBox(eye, glm::vec3(toLocal * glm::vec4(mark, 1.0f)), half))
            return kSeeThrough;
    }
    return 1.0f;
}

bool SightLine::IsTarget(const GameObject& object) const {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == target_) return true;
    }
    return false;
}
