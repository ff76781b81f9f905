#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/headless/CommandLine.h"
#include "app/headless/GameStart.h"
#include "app/headless/Timeline.h"
#include "app/window/GlWindow.h"
#include "app/window/PlayLoop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"
#include "render/Renderer.h"

// `carrera` in a browser page. The page has mounted IndexedDB at kDataFolder and loaded it before
// main runs; the browser then calls back once for every frame it draws, so main sets the game up
// and returns, and the game lives on until the page goes.
namespace {

constexpr const char* kDataFolder = "/data";

struct PageGame {
    GlWindow window;
    Renderer renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlayLoop> loop;
    int framesShown = 0;
};

// The message the desktop prints, on the page (the console has it already) in place of a
// canvas that would stay blank.
void ShowOnPage(const std::string& message) {
    EM_ASM({ Module.showError(UTF8ToString($0)); }, ("carrera: " + message).c_str());
}

int Fail(const std::string& message) {
    std::cerr << "carrera: " << message << '\n';
    ShowOnPage(message);
    return 1;
}

void Frame(void* data) {
    auto* game = static_cast<PageGame*>(data);
    // A first visit's store, put off so that the first frame did not wait for it, is made at the
    // start of the next one, once the first has gone to the screen.
    if (game->framesShown++ > 0) Prefs::OpenPending();
    const PlayLoop::Outcome outcome = game->loop->Frame();
    // Scripts on the page (the browser test among them) can time a finger by the game's clock.
    EM_ASM({ Module.gameTime = $0; }, Time::time);
    if (outcome == PlayLoop::Outcome::Playing) return;
    emscripten_cancel_main_loop();
    if (outcome == PlayLoop::Outcome::SceneFailed) Fail(game->engine->sceneError());
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv, options)) return Fail(commandLine.message());
    options.dataDir = kDataFolder;
    // The console gets the timeline a headless run prints, log lines and game events alike.
    Debug::SetSink([](std::string_view line) { Timeline::Log(std::cout, line); });
    // Never freed: it is the page's for as long as the page is open.
    auto* game = new PageGame;
    // The page made the context at the size the window takes, and holds the canvas at it while
    // SDL opens the window, so that its buffers are not made anew twice on the way.
    EM_ASM({ Module.holdCanvasSize(true); });
    std::string error = game->window.Open(GlWindow::kDefaultWidth, GlWindow::kDefaultHeight, false);
    EM_ASM({ Module.holdCanvasSize(false); });
    // The browser compiles the shaders in its GPU process while the start is checked, the
    // settings open (on a first visit, only after the first frame) and the level is built here;
    // they are waited for only before the first frame. Nothing stored is touched before the
    // check, as on the desktop.
    if (error.empty()) error = game->renderer.Start();
    // The folder's lock is no lock here (emscripten's flock does nothing): two tabs of the game
    // share their settings, the last to copy to IndexedDB wins.
    if (error.empty()) error = CheckStart(options, SceneCheck::None);
    if (error.empty()) error = OpenDataFolder(options, StoreOpening::WhenNeeded);
    if (!error.empty()) return Fail(error);
    // The browser keeps only what was copied to IndexedDB, so every committed write is.
    Prefs::OnCommitted([] { EM_ASM({ Module.saveStore(); }); });
    game->engine =
        std::make_unique<Engine>(EngineOptions{EngineOptions::DefaultRoot(), options.seed});
    if (error = StartGame(options, *game->engine); !error.empty()) {
        // The engine has already logged why a scene did not load.
        if (game->engine->sceneError().empty()) return Fail(error);
        ShowOnPage(error);
        return 1;
    }
    if (error = game->renderer.Finish(); !error.empty()) return Fail(error);
    game->loop = std::make_unique<PlayLoop>(*game->engine, game->window, game->renderer, std::cerr,
                                            &std::cout);
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
    return 0;
}
