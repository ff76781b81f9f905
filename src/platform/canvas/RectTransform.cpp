/*
 * Works out where a UI element lies in the frame by climbing its parents: Place asks
 * ParentPlacement, which calls the parent's Place, until a parent without a RectTransform, or no
 * parent, yields the default whole-frame Placement. Nothing is cached, so each query follows the
 * current transforms. SetScreenPosition solves the same equation backwards for the offset.
 */
#include "platform/canvas/RectTransform.h"

#include <glm/common.hpp>

#include "platform/canvas/CanvasFieldCodecs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

RectTransform::Placement RectTransform::ParentPlacement() const {
    const GameObject* parent = gameObject().parent();
    const RectTransform* rect = parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
    return rect == nullptr ? Placement{} : rect->Place();
}

glm::vec2 RectTransform::AnchorPoint(const Placement& parent) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    // With anchors 0 and 1 and a pivot of 0.5 the fraction is 0.5; in a parent 200 wide with pivot
    // 0.5, parentMin.x is -100 and the anchor point's x is 0.
    const glm::vec2 fraction = anchor.min + (anchor.max - anchor.min) * pivot;
    return parentMin + fraction * parent.size;
}

RectTransform::Placement RectTransform::Place() const {
    const Placement parent = ParentPlacement();
    const glm::vec2 offset(transform().localPosition);
    Placement self;
    self.point = parent.point + parent.scale * (AnchorPoint(parent) + offset);
    self.scale = parent.scale * glm::vec2(transform().localScale);
    // Size stays unscaled because children measure against it: anchors 0 and 1 in a 1080 wide
    // parent with size.x -40 give 1040.
    self.size = (anchor.max - anchor.min) * parent.size + size;
    self.pivot = pivot;
    return self;
}

Rect RectTransform::ScreenRect() const {
    const Placement self = Place();
    const glm::vec2 scaled = self.size * self.scale;
    const glm::vec2 a = self.point - self.pivot * scaled;
    const glm::vec2 b = a + scaled;
    // A negative scale mirrors the element; its rectangle stays the same area.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::ScreenScale() const {
    return Place().scale;
}

void RectTransform::SetScreenPosition(glm::vec2 point) {
    const Placement parent = ParentPlacement();
    // A parent shrunk to nothing maps every offset onto one point: nothing to solve for.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
    // Inverts the point formula in Place, hence the division by the parent's scale.
    const glm::vec2 offset = (point - parent.point) / parent.scale - AnchorPoint(parent);
    transform().localPosition.x = offset.x;
    transform().localPosition.y = offset.y;
}

namespace {

const bool registeredRectTransform =
    RegisterComponent<RectTransform>("RectTransform", [](auto& type) {
        type.Optional("anchor", &RectTransform::anchor);
        type.Optional("pivot", &RectTransform::pivot);
        type.Optional("size", &RectTransform::size);
    });

}  // namespace
