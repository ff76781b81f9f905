#pragma once

#include <SDL2/SDL_stdinc.h>

#include <iosfwd>
#include <optional>

#include "app/sound/SoundCues.h"
#include "app/sound/SoundOutput.h"
#include "app/window/EventHook.h"
#include "app/window/MuteButton.h"
#include "app/window/PlayClock.h"
#include "app/window/PointerInput.h"

class Engine;
class GlWindow;
class Renderer;

// The game played in real time, one frame per call: the window's events, game time from real
// time, sound and drawing. The desktop calls it in a loop of its own; the page calls it from the
// browser's frame callback, which must get control back after every frame.
class PlayLoop {
  public:
    PlayLoop(Engine& engine, GlWindow& window, Renderer& renderer, std::ostream& err,
             std::ostream* timeline = nullptr);

    // Nothing while the game goes on; the exit code once it is over (the window was closed, or
    // a scene failed to load, which has then been reported).
    std::optional<int> Frame();
    bool paused() const { return clock_.paused(); }

  private:
    void HandleEvents(bool& quit);

    Engine& engine_;
    GlWindow& window_;
    Renderer& renderer_;
    std::ostream& err_;
    PlayClock clock_;
    PointerInput pointer_;
    SoundOutput sound_;
    SoundCues cues_;
    MuteButton mute_;
    EventHook hook_;
    Uint64 last_;
};
