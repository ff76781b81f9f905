/*
 * Turns queued touch changes into the state of one frame: Latch sets it, and the static getters
 * read it from the current engine's input.
 */
#include "platform/input/Input.h"

#include "platform/scene/Engine.h"

namespace {

constexpr double kEventTolerance = 1e-6;

const Input& Current() {
    return Engine::Current().input();
}

}  // namespace

bool Input::GetTouchDown() {
    return Current().down();
}
bool Input::GetTouchUp() {
    return Current().up();
}
bool Input::GetTouch() {
    return Current().held();
}
glm::vec2 Input::TouchPosition() {
    return Current().position();
}

void Input::Latch(double now) {
    down_ = false;
    up_ = false;
    // Only the front is examined, so an event not yet due holds back those queued behind it.
    while (!queue_.empty() && queue_.front().time <= now + kEventTolerance) {
        const TouchEvent event = queue_.front();
        queue_.pop_front();
        position_ = event.position;
        // A second source repeating the state we already hold is no change.
        if (event.pressed == held_) continue;
        held_ = event.pressed;
        down_ = event.pressed;
        up_ = !event.pressed;
        return;
    }
}
