#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/WiredCall.h"

// A tappable element: a press on it and a release over it fire its wired call, in step 4 of
// the frame of the release (after Update). The tap is still a touch to the rest of the game.
class Button final : public Component {
  public:
    WiredCall onClick;
    bool interactable = true;

    // Held down on and the finger still over it: what the renderer shows as a highlight.
    bool pressed() const { return pressed_; }

  private:
    friend class CanvasSystem;

    bool pressed_ = false;
};
