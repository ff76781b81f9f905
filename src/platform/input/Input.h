#pragma once

#include <deque>

#include <glm/vec2.hpp>

#include "platform/input/TouchEvent.h"

// The primary touch as the game sees it in one frame. Every source (SDL fingers, mouse, space
// bar, a scripted file, tests) queues changes; step 1 of a frame latches at most one of them,
// so a press and a release that arrive together are seen in two frames in a row.
class Input {
  public:
    static bool GetTouchDown();  // pressed this frame
    static bool GetTouchUp();    // released this frame
    static bool GetTouch();      // held
    static glm::vec2 TouchPosition();

    // Sources: a change at time t lands in the first frame whose time is at least t.
    void Queue(const TouchEvent& event) { queue_.push_back(event); }
    void Latch(double now);

    bool down() const { return down_; }
    bool up() const { return up_; }
    bool held() const { return held_; }
    glm::vec2 position() const { return position_; }

  private:
    std::deque<TouchEvent> queue_;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    glm::vec2 position_{540.0f, 960.0f};
};
