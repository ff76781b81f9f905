#pragma once

#include "platform/scene/Component.h"

// The root of a UI tree. It draws the active elements below it, down to any nested canvas,
// which draws its own; a disabled canvas draws nothing and its buttons do nothing.
class Canvas final : public Component {
  public:
    // Canvases draw from the lowest sortOrder up (scene order among equals); what draws later
    // is on top, for the eye and for taps.
    int sortOrder = 0;

    // The canvas an element belongs to: the nearest one on the object or above it.
    static Canvas* Of(const GameObject& element);
};
