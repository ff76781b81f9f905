/*
 * Turns an eye's pose and field of view into matrices and screen pixels, and mixes two such views.
 * WorldToScreenPoint works the projection out by hand, with the same clamped angle and aspect as
 * Projection, so the two must change together.
 */
#include "platform/view/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Keeps the tangent finite whatever a level asks for.
float UsableFieldOfView(float degrees) {
    return std::clamp(degrees, 1.0f, 179.0f);
}

}  // namespace

glm::mat4 CameraView::ViewMatrix() const {
    // This matrix places the eye in the world; its inverse takes world points into the eye's
    // space.
    const glm::mat4 eye = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(eye);
}

glm::mat4 CameraView::Projection() const {
    return glm::perspective(glm::radians(UsableFieldOfView(fieldOfView)), kAspect, kNear, kFar);
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(rotation) * (world - position);
    const float depth = -local.z;
    // A point in the eye's own plane would divide by zero; it lands far off screen instead.
    const float divisor = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    // At 90 degrees the focal factor is 1, so a point at (0, 5, -10) in eye space has ndcY 0.5 and
    // lands at pixel (540, 1440) with depth 10.
    const float focal = 1.0f / std::tan(glm::radians(UsableFieldOfView(fieldOfView)) * 0.5f);
    const float ndcX = local.x * focal / kAspect / divisor;
    const float ndcY = local.y * focal / divisor;
    return {(ndcX + 1.0f) * 0.5f * kScreenWidth, (ndcY + 1.0f) * 0.5f * kScreenHeight, depth};
}

CameraView CameraView::Blend(const CameraView& from, const CameraView& to, float t) {
    CameraView view;
    view.position = glm::mix(from.position, to.position, t);
    // Slerp turns along the shorter arc and keeps the result a unit rotation.
    view.rotation = glm::slerp(from.rotation, to.rotation, t);
    view.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
    return view;
}
