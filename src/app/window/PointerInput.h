#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/input/TouchEvent.h"

// Turns SDL's fingers, left mouse button and space bar into the game's one primary touch. The
// touch is held while any of them holds it; only the first finger down counts until it lifts;
// the mouse events SDL makes up from touches are dropped, so a tap is not seen twice. Positions
// go through the letterbox into the 1080x1920 frame from the bottom-left; the space bar presses
// where the pointer was last seen.
class PointerInput {
  public:
    // The window's size in the units SDL gives mouse positions in.
    void SetWindowSize(int width, int height);

    // The change to queue for the game, stamped `now`, if the event is one.
    std::optional<TouchEvent> Translate(const SDL_Event& event, double now);
    // Lets go of everything (the window lost focus while held); a release if it was held.
    std::optional<TouchEvent> ReleaseAll(double now);
    // Where in the frame a finger or the left mouse button goes down, if the event is that
    // (never the space bar, which has no place of its own): for the front end's own buttons,
    // which look at a press before the game does.
    std::optional<glm::vec2> PressAt(const SDL_Event& event) const;

    bool held() const;

  private:
    enum Source { kFinger, kMouse, kKey, kSourceCount };

    std::optional<TouchEvent> Change(Source source, bool down, double now);
    std::optional<TouchEvent> Move(Source source, glm::vec2 windowPoint, double now);
    glm::vec2 ToFrame(glm::vec2 windowPoint) const;
    glm::vec2 FingerPoint(const SDL_TouchFingerEvent& finger) const;
    static bool IsLeftMouse(const SDL_MouseButtonEvent& button);

    std::array<bool, kSourceCount> holding_{};
    std::optional<std::int64_t> finger_;
    glm::vec2 last_{540.0f, 960.0f};
    int width_ = 540;
    int height_ = 960;
};
