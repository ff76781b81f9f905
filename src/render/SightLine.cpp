#include "render/SightLine.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The squared lengths of the axes of a matrix that only turns, scales and moves (its axes square
// to one another, none of them flat); none for any other matrix, sheared by a parent scaled
// unevenly above a turned child, or flattened to nothing.
std::optional<glm::vec3> PlainAxes(const glm::mat4& model) {
    const glm::vec3 x(model[0]);
    const glm::vec3 y(model[1]);
    const glm::vec3 z(model[2]);
    const glm::vec3 squares(glm::dot(x, x), glm::dot(y, y), glm::dot(z, z));
    const float xy = glm::dot(x, y);
    const float yz = glm::dot(y, z);
    const float zx = glm::dot(z, x);
    constexpr float kSkew = 1e-10f;
    const bool plain = model[0][3] == 0.0f && model[1][3] == 0.0f && model[2][3] == 0.0f &&
                       model[3][3] == 1.0f && squares.x > 0.0f && squares.y > 0.0f &&
                       squares.z > 0.0f && xy * xy <= kSkew * squares.x * squares.y &&
                       yz * yz <= kSkew * squares.y * squares.z &&
                       zx * zx <= kSkew * squares.z * squares.x;
    if (!plain) return std::nullopt;
    return squares;
}

// The inverse of such a matrix: its axes turned back and divided by their squared lengths, a
// fraction of the work of a general inverse.
glm::mat4 TurnedBack(const glm::mat4& model, const glm::vec3& squares) {
    const glm::vec3 back[] = {glm::vec3(model[0]) / squares.x, glm::vec3(model[1]) / squares.y,
                              glm::vec3(model[2]) / squares.z};
    const glm::vec3 at(model[3]);
    glm::mat4 inverse(1.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            inverse[column][row] = back[row][column];
        inverse[3][row] = -glm::dot(back[row], at);
    }
    return inverse;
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
    for (std::size_t mark = 0; mark < marks_.size(); ++mark) {
        const glm::vec3 way = marks_[mark] - eye_;
        const float square = glm::dot(way, way);
        ways_.x[mark] = way.x;
        ways_.y[mark] = way.y;
        ways_.z[mark] = way.z;
        ways_.shrink[mark] = square > 0.0f ? 1.0f / square : 0.0f;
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
    const std::optional<glm::vec3> squares = PlainAxes(model);
    if (!squares) return AcrossAny(model, size, reach);
    const glm::vec3 centre(model[3]);
    const glm::vec3 scale = glm::sqrt(*squares);
    const glm::vec3 half = 0.5f * glm::abs(size);
    // Every point of the box lies within its half diagonal of its centre, and every point of the
    // room kept round it against the lens within that room's, so a line passing farther off
    // cannot meet the box and an eye farther off is not too close to it. With room for rounding,
    // which grows with how far from the origin the box stands.
    const glm::vec3 from = glm::abs(centre);
    const float slack = kRounding * (1.0f + std::max({from.x, from.y, from.z}));
    const float box = glm::length(half * scale) * (1.0f + kRounding) + slack;
    const float lens = glm::length(half * scale + kNearRoom) * (1.0f + kRounding) + slack;
    const glm::vec3 toCentre = centre - eye_;
    const float square = glm::dot(toCentre, toCentre);
    const float clear = box * box + kRounding * square;
    // The squared distances from the centre to the whole lines through the eye, never more than
    // to their segments, all at once.
    std::array<float, kMarks> off{};
    for (std::size_t i = 0; i < kMarks; ++i) {
        const float ahead =
            toCentre.x * ways_.x[i] + toCentre.y * ways_.y[i] + toCentre.z * ways_.z[i];
        off[i] = square - ahead * ahead * ways_.shrink[i];
    }
    const bool atLens = square <= lens * lens;
    bool close = atLens;
    for (const float apart : off)
        close = close || apart <= clear;
    if (!close) return 1.0f;
    bool near = glm::distance(centre, eye_) < reach;
    for (const glm::vec3& mark : marks_)
        near = near || DistanceToSegment(centre, eye_, mark) < reach;
    if (!near) return 1.0f;
    // An eye on the edge of the room is in it or not by the rounding of the general inverse, as
    // it always was.
    const glm::mat4 toLocal = atLens ? glm::inverse(model) : TurnedBack(model, *squares);
    const glm::vec3 eye(toLocal * glm::vec4(eye_, 1.0f));
    const glm::vec3 room = glm::vec3(kNearRoom) / glm::max(scale, glm::vec3(1e-4f));
    if (atLens && glm::all(glm::lessThan(glm::abs(eye), half + room))) return kSeeThrough;
    for (std::size_t i = 0; i < kMarks; ++i) {
        if (off[i] > clear) continue;
        if (SegmentMeetsBox(eye, glm::vec3(toLocal * glm::vec4(marks_[i], 1.0f)), half))
            return kSeeThrough;
    }
    return 1.0f;
}

float SightLine::AcrossAny(const glm::mat4& model, const glm::vec3& size, float reach) const {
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
