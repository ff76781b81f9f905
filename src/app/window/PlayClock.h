#pragma once

#include <SDL2/SDL_events.h>

class Engine;

// Runs game time from real time: each frame ticks the engine by the real time since the last
// one, at most kLongestFrame (a stall must not throw the runner through an obstacle), and not
// at all while paused. The game pauses while its window is out of focus, minimised or hidden (a
// browser tab out of sight) or the app is in the background, and goes on when all of that is
// over.
class PlayClock {
  public:
    static constexpr double kLongestFrame = 0.1;

    // Window and app events; true when the event paused or resumed the game.
    bool Handle(const SDL_Event& event);
    bool paused() const { return unfocused_ || minimized_ || hidden_ || background_; }

    // The game time step taken: 0 while paused.
    double Advance(Engine& engine, double realSeconds);

  private:
    bool unfocused_ = false;
    bool minimized_ = false;
    bool hidden_ = false;
    bool background_ = false;
};
