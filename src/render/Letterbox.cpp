/*
 * Fits the fixed frame into a window by one scale for both axes, then maps window points back
 * through it.
 */
#include "render/Letterbox.h"

#include <algorithm>

#include "platform/canvas/RectTransform.h"

namespace {

constexpr float kFrameWidth = RectTransform::kFrameWidth;
constexpr float kFrameHeight = RectTransform::kFrameHeight;

}  // namespace

Letterbox::Letterbox(float windowWidth, float windowHeight) : windowHeight_(windowHeight) {
    const float width = std::max(windowWidth, 1.0f);
    const float height = std::max(windowHeight, 1.0f);
    // The tighter axis decides: a 1920x1080 window gives min(1.78, 0.5625), so the frame is 607.5
    // wide with 656.25 left on each side.
    scale_ = std::min(width / kFrameWidth, height / kFrameHeight);
    size_ = {kFrameWidth * scale_, kFrameHeight * scale_};
    origin_ = {(width - size_.x) * 0.5f, (height - size_.y) * 0.5f};
}

glm::vec2 Letterbox::WindowToFrame(glm::vec2 windowPoint) const {
    const glm::vec2 fromBottomLeft{windowPoint.x, windowHeight_ - windowPoint.y};
    const glm::vec2 frame = (fromBottomLeft - origin_) / scale_;
    return {std::clamp(frame.x, 0.0f, kFrameWidth), std::clamp(frame.y, 0.0f, kFrameHeight)};
}
