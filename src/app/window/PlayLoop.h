#pragma once

#include <SDL2/SDL_stdinc.h>

#include <iosfwd>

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
    // `err` hears of what the game goes on without (no sound device, once the first touch
    // opened it).
    PlayLoop(Engine& engine, GlWindow& window, Renderer& renderer, std::ostream& err,
             std::ostream* timeline = nullptr);

    // The game goes on, or it is over: the window was closed, or a scene did not load (the
    // engine has said why).
    enum class Outcome { Playing, Closed, SceneFailed };
    Outcome Frame();
    bool paused() const { return clock_.paused(); }

  private:
    void OpenSound();
    void HandleEvents(bool& quit);

    Engine& engine_;
    GlWindow& window_;
    Renderer& renderer_;
    PlayClock clock_;
    PointerInput pointer_;
    SoundOutput sound_;
    SoundCues cues_;
    MuteButton mute_;
    EventHook hook_;
    std::ostream& err_;
    bool soundTried_ = false;
    Uint64 last_;
};
