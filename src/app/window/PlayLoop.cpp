#include "app/window/PlayLoop.h"

#include <SDL2/SDL.h>

#include <ostream>

#include "app/window/GlWindow.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "render/Renderer.h"

PlayLoop::PlayLoop(Engine& engine, GlWindow& window, Renderer& renderer, std::ostream& err,
                   std::ostream* timeline)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      cues_(&sound_),
      mute_(cues_),
      hook_(cues_, renderer, timeline),
      err_(err),
      last_(SDL_GetPerformanceCounter()) {
    mute_.Observe(engine_);
    const glm::ivec2 size = window_.windowSize();
    pointer_.SetWindowSize(size.x, size.y);
}

namespace {

bool EndsATouch(const SDL_Event& event) {
    return event.type == SDL_FINGERUP || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYUP;
}

}  // namespace

// A browser lets a page make sound only once the player has touched it, and opening the device
// is a good share of the page's start; so the sound starts when the first touch ends, on the
// desktop too, which sounds the same from the first tap on.
void PlayLoop::OpenSound() {
    soundTried_ = true;
    // Without a device the game simply plays silent.
    if (std::string error = sound_.Open(); !error.empty()) err_ << "carrera: " << error << '\n';
    sound_.SetPaused(clock_.paused());
}

void PlayLoop::HandleEvents(bool& quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit = true;
        if (!soundTried_ && EndsATouch(event)) OpenSound();
        if (mute_.Handle(event, pointer_)) continue;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const glm::ivec2 size = window_.windowSize();
            pointer_.SetWindowSize(size.x, size.y);
        }
        if (clock_.Handle(event)) {
            // Away from the game nothing plays, the music included.
            sound_.SetPaused(clock_.paused());
            // A finger held while the game goes away is let go: on return the runner stands.
            if (clock_.paused()) {
                if (auto release = pointer_.ReleaseAll(Time::time)) {
                    engine_.input().Queue(*release);
                }
            }
        }
        if (auto touch = pointer_.Translate(event, Time::time)) engine_.input().Queue(*touch);
    }
}

PlayLoop::Outcome PlayLoop::Frame() {
    bool quit = false;
    HandleEvents(quit);
    if (quit) return Outcome::Closed;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    const double dt = clock_.Advance(engine_, real);
    if (!engine_.sceneError().empty()) return Outcome::SceneFailed;
    if (dt > 0.0) cues_.Observe(engine_);
    mute_.Observe(engine_);
    const glm::ivec2 pixels = window_.drawableSize();
    renderer_.Render(engine_, pixels.x, pixels.y, static_cast<float>(dt), mute_.icon());
    window_.Swap();
    return Outcome::Playing;
}
