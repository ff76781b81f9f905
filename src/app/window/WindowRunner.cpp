#include "app/window/WindowRunner.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/headless/GameStart.h"
#include "app/sound/SoundCues.h"
#include "app/window/EventHook.h"
#include "app/window/GlWindow.h"
#include "app/window/MuteButton.h"
#include "app/window/PlayLoop.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/Prefs.h"
#include "render/FrameCapture.h"
#include "render/Renderer.h"

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

}  // namespace

int WindowRunner::Fail(const std::string& what) {
    err_ << "carrera: " << what << '\n';
    return 1;
}

int WindowRunner::Run(const RunOptions& options) {
    const bool offscreen = !options.screenshotFile.empty();
    // The driver is read when SDL's video starts, so it has to be chosen first.
    if (offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlWindow window;
    if (std::string error =
            window.Open(GlWindow::kDefaultWidth, GlWindow::kDefaultHeight, offscreen);
        !error.empty()) {
        return Fail(error);
    }
    Renderer renderer;
    if (std::string error = renderer.Init(); !error.empty()) return Fail(error);

    OpenDataFolder(options);
    int code = 0;
    {
        Engine engine(EngineOptions{EngineOptions::DefaultRoot(), options.seed});
        if (std::string error = StartGame(options, engine); !error.empty()) {
            code = Fail(error);
        } else {
            code = offscreen ? Screenshot(engine, window, renderer, options)
                             : Play(engine, window, renderer);
        }
    }
    Analytics::Flush();
    Prefs::Close();
    return code;
}

int WindowRunner::Play(Engine& engine, GlWindow& window, Renderer& renderer) {
    PlayLoop loop(engine, window, renderer, err_);
    for (;;) {
        if (std::optional<int> code = loop.Frame()) return *code;
        if (loop.paused()) SDL_WaitEventTimeout(nullptr, 100);
    }
}

int WindowRunner::Screenshot(Engine& engine, GlWindow& window, Renderer& renderer,
                             const RunOptions& options) {
    const auto lastFrame = static_cast<std::int64_t>(std::llround(options.screenshotAt * 60.0));
    const glm::ivec2 pixels = window.drawableSize();
    // Nothing sounds offscreen, but the mute button shows as a player would see it.
    SoundCues cues;
    MuteButton mute(cues);
    EventHook hook(cues, mute);
    mute.Observe(engine);
    while (engine.frame() <= lastFrame) {
        engine.Tick(kFixedFrame);
        if (!engine.sceneError().empty()) return Fail(engine.sceneError());
        mute.Observe(engine);
        if (engine.frame() <= lastFrame) {
            renderer.Animate(engine, static_cast<float>(kFixedFrame));
        }
    }
    renderer.Render(engine, pixels.x, pixels.y, static_cast<float>(kFixedFrame), mute.icon());
    const FrameCapture capture = FrameCapture::Read(pixels.x, pixels.y);
    if (std::string error = capture.WritePng(options.screenshotFile); !error.empty()) {
        return Fail(error);
    }
    return 0;
}
