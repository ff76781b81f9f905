/*
 * Keeps four separate reasons to pause and turns real time into engine ticks. Handle sets or
 * clears at most one flag per event, and Advance ticks only while paused() finds none set.
 */
#include "app/window/PlayClock.h"

#include <algorithm>

#include "platform/scene/Engine.h"

bool PlayClock::Handle(const SDL_Event& event) {
    // Comparing before with after reports only real changes: minimising a window that has already
    // lost focus sets a second flag but returns false.
    const bool before = paused();
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                unfocused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                unfocused_ = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                break;
            // A browser tab out of sight.
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                hidden_ = false;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimized_ = false;
                break;
            default:
                break;
        }
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND ||
               event.type == SDL_APP_DIDENTERBACKGROUND) {
        background_ = true;
    } else if (event.type == SDL_APP_WILLENTERFOREGROUND ||
               event.type == SDL_APP_DIDENTERFOREGROUND) {
        background_ = false;
    }
    return paused() != before;
}

double PlayClock::Advance(Engine& engine, double realSeconds) {
    // A frame of no time at all would still latch input and run Update with nothing to do.
    if (paused() || realSeconds <= 0.0) return 0.0;
    // A stall of 2.5 s ticks 0.1 s; the other 2.4 s are dropped, not caught up later.
    const double dt = std::min(realSeconds, kLongestFrame);
    engine.Tick(dt);
    return dt;
}
