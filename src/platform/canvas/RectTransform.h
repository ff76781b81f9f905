#pragma once

#include <glm/vec2.hpp>

#include "platform/canvas/Anchors.h"
#include "platform/canvas/Rect.h"
#include "platform/scene/Component.h"

// Lays a UI element out in the 1080x1920 portrait frame. The object's own transform keeps its
// meaning: localPosition.xy is the pivot's offset from the anchor point in the parent's
// rectangle, and localScale scales the element about its pivot, so activation and Scale tweens
// work on UI as on any object. An element whose parent has no RectTransform hangs in the whole
// frame. UI does not rotate: rotations and z are left out of the layout.
class RectTransform final : public Component {
  public:
    static constexpr float kFrameWidth = 1080.0f;
    static constexpr float kFrameHeight = 1920.0f;

    Anchors anchor;
    // The point the element is placed by and scales about, as fractions of its own rectangle.
    glm::vec2 pivot{0.5f};
    // Reference pixels. With anchors apart, it is added to the span between them: (0, 0) fills
    // it, negative values leave a margin.
    glm::vec2 size{100.0f};

    // The element's rectangle in the frame after its parents' layout and every scale.
    Rect ScreenRect() const;
    // Frame pixels per reference pixel of the element, through its parents.
    glm::vec2 ScreenScale() const;
    // Moves the element so that its pivot lands on `point` of the frame (for bubbles pinned to
    // a world point); z is kept.
    void SetScreenPosition(glm::vec2 point);

  private:
    // An element's frame as its children see it.
    struct Placement {
        glm::vec2 point{0.0f};  // the pivot, in frame pixels
        glm::vec2 scale{1.0f};
        glm::vec2 size{kFrameWidth, kFrameHeight};
        glm::vec2 pivot{0.0f};
    };

    Placement Place() const;
    Placement ParentPlacement() const;
    // The anchor point in the parent's unscaled frame, relative to the parent's pivot.
    glm::vec2 AnchorPoint(const Placement& parent) const;
};
