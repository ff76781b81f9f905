#include "app/window/WindowRunner.h"
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/headless/GameStart.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/StopRequest.h"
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

// Exit codes: what the player gave (a level, a script, the picture's file) was bad; or the
// machine could not show the game.
constexpr int kBadInput = 2;
constexpr int kNoWindow = 1;

// Pictures sort by name in the order they were taken.
std::string SeriesFile(const std::string& folder, std::int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "%08.3f.png", static_cast<double>(frame) / 60.0);
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

int WindowRunner::Fail(const std::string& what, int code) {
    err_ << "carrera: " << what << '\n';
    return code;
}

int WindowRunner::SceneFailed(const Engine& engine, const std::string& error) {
    // The engine has already said why a scene did not load; anything else is said here.
    if (engine.sceneError().empty()) return Fail(error, kBadInput);
    return kBadInput;
}

int WindowRunner::Run(const RunOptions& options) {
    const bool offscreen = options.offscreen();
    // The driver is read when SDL's video starts, so it has to be chosen first.
    if (offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlWindow window;
    if (std::string error =
            window.Open(GlWindow::kDefaultWidth, GlWindow::kDefaultHeight, offscreen);
        !error.empty()) {
        return Fail(error, kNoWindow);
    }
    Renderer renderer;
    if (std::string error = renderer.Init(); !error.empty()) return Fail(error, kNoWindow);

    int code = 0;
    {
        Engine engine(EngineOptions{EngineOptions::DefaultRoot(), options.seed});
        if (std::string error = StartGame(options, engine); !error.empty()) {
            code = SceneFailed(engine, error);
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
    while (!StopRequest::Requested()) {
        switch (loop.Frame()) {
            case PlayLoop::Outcome::Playing:
                break;
            case PlayLoop::Outcome::Closed:
                return 0;
            case PlayLoop::Outcome::SceneFailed:
                return kBadInput;
        }
        if (loop.paused()) SDL_WaitEventTimeout(nullptr, 100);
    }
    return 0;
}

int WindowRunner::Screenshot(Engine& engine, GlWindow& window, Renderer& renderer,
                             const RunOptions& options) {
    const glm::ivec2 pixels = window.drawableSize();
    const bool series = !options.screenshotDir.empty();
    if (series) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) return Fail(options.screenshotDir + ": " + error.message(), kBadInput);
    }
    const auto frameOf = [](double seconds) {
        return static_cast<std::int64_t>(std::llround(seconds * 60.0));
    };
    const std::int64_t lastFrame = frameOf(series ? options.seconds : options.screenshotAt);
    // Picture k of a series is taken at k times the interval, rounded to a frame; intervals
    // shorter than a frame take each frame once.
    std::int64_t shots = 0;
    std::int64_t nextFrame = series ? 0 : lastFrame;
    // Nothing sounds offscreen, but the mute button shows as a player would see it.
    SoundCues cues;
    MuteButton mute(cues);
    EventHook hook(cues, renderer);
    mute.Observe(engine);
    while (nextFrame <= lastFrame) {
        // A run stopped before its picture leaves no picture.
        if (StopRequest::Requested()) return 0;
        engine.Tick(HeadlessRunner::kFrame);
        if (!engine.sceneError().empty()) return kBadInput;
        mute.Observe(engine);
        if (engine.frame() <= nextFrame) {
            renderer.Animate(engine, static_cast<float>(HeadlessRunner::kFrame));
            continue;
        }
        renderer.Render(engine, pixels.x, pixels.y, static_cast<float>(HeadlessRunner::kFrame),
                        mute.icon());
        const FrameCapture capture = FrameCapture::Read(pixels.x, pixels.y);
        const std::string file =
            series ? SeriesFile(options.screenshotDir, nextFrame) : options.screenshotFile;
        if (std::string error = capture.WritePng(file); !error.empty())
            return Fail(error, kBadInput);
        if (!series) break;
        while (nextFrame < engine.frame())
            nextFrame = frameOf(static_cast<double>(++shots) * options.screenshotEvery);
    }
    return 0;
}
