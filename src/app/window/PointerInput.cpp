/*
 * Merges finger, mouse and space bar into one touch in frame coordinates. Translate finds the
 * source an event belongs to, updates last_ for finger and mouse, and goes through Change for
 * presses and releases or Move for motion. holding_ records which sources are down, and held() is
 * true while at least one is. SetWindowSize must follow a resize, because finger and mouse
 * positions are both converted with the stored width and height.
 */
#include "app/window/PointerInput.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "render/Letterbox.h"

void PointerInput::SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

bool PointerInput::held() const {
    for (bool holding : holding_) {
        if (holding) return true;
    }
    return false;
}

glm::vec2 PointerInput::ToFrame(glm::vec2 windowPoint) const {
    return Letterbox(static_cast<float>(width_), static_cast<float>(height_))
        .WindowToFrame(windowPoint);
}

glm::vec2 PointerInput::FingerPoint(const SDL_TouchFingerEvent& finger) const {
    // SDL gives finger positions as fractions of the window: x 0.5 in a window 540 wide becomes
    // 270, the unit ToFrame takes.
    return {finger.x * static_cast<float>(width_), finger.y * static_cast<float>(height_)};
}

bool PointerInput::IsLeftMouse(const SDL_MouseButtonEvent& button) {
    return button.which != SDL_TOUCH_MOUSEID && button.button == SDL_BUTTON_LEFT;
}

std::optional<TouchEvent> PointerInput::Change(Source source, bool down, double now) {
    const bool before = held();
    holding_[source] = down;
    // With the mouse down, pressing space leaves held() true, so nothing is sent; the release goes
    // out only when the last source lets go.
    if (held() == before) return std::nullopt;
    return TouchEvent{now, down, last_};
}

// While held, a move is a touch that stays down somewhere else: the game keeps the place, and a
// button sees where the finger is let go.
std::optional<TouchEvent> PointerInput::Move(Source source, glm::vec2 windowPoint, double now) {
    // Kept even when nothing is held, so a hovering mouse sets where the space bar will press.
    last_ = ToFrame(windowPoint);
    if (!holding_[source]) return std::nullopt;
    return TouchEvent{now, true, last_};
}

std::optional<TouchEvent> PointerInput::Translate(const SDL_Event& event, double now) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            const glm::vec2 at = FingerPoint(finger);
            if (event.type == SDL_FINGERDOWN) {
                if (finger_) return std::nullopt;
                finger_ = finger.fingerId;
                last_ = ToFrame(at);
                return Change(kFinger, true, now);
            }
            // This also drops the events of a finger that ReleaseAll has forgotten, until it goes
            // down afresh.
            if (!finger_ || *finger_ != finger.fingerId) return std::nullopt;
            if (event.type == SDL_FINGERMOTION) return Move(kFinger, at, now);
            finger_.reset();
            last_ = ToFrame(at);
            return Change(kFinger, false, now);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (!IsLeftMouse(button)) return std::nullopt;
            last_ = ToFrame({static_cast<float>(button.x), static_cast<float>(button.y)});
            return Change(kMouse, event.type == SDL_MOUSEBUTTONDOWN, now);
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Move(kMouse, {static_cast<float>(motion.x), static_cast<float>(motion.y)}, now);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Without the repeat check, a space bar still held after ReleaseAll would press again
            // by itself.
            if (event.key.keysym.sym != SDLK_SPACE || event.key.repeat != 0) return std::nullopt;
            return Change(kKey, event.type == SDL_KEYDOWN, now);
        default:
            return std::nullopt;
    }
}

std::optional<TouchEvent> PointerInput::ReleaseAll(double now) {
    const bool before = held();
    holding_ = {};
    finger_.reset();
    if (!before) return std::nullopt;
    return TouchEvent{now, false, last_};
}

// Changes no state: when a press is looked at here but never given to Translate, holding_ stays
// clear for it and its later release yields no event.
std::optional<glm::vec2> PointerInput::PressAt(const SDL_Event& event) const {
    if (event.type == SDL_FINGERDOWN) return ToFrame(FingerPoint(event.tfinger));
    if (event.type == SDL_MOUSEBUTTONDOWN && IsLeftMouse(event.button)) {
        return ToFrame({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    }
    return std::nullopt;
}
