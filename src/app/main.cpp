#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/headless/BotCommand.h"
#include "app/headless/CommandLine.h"
#include "app/headless/Difficulty.h"
#include "app/headless/EchoToken.h"
#include "app/headless/GameStart.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/LevelChecker.h"
#include "app/headless/StopRequest.h"
#ifdef CARRERA_WITH_WINDOW
#include "app/window/RefusalBox.h"
#include "app/window/WindowRunner.h"
#endif

namespace {

#ifdef CARRERA_WITH_WINDOW
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}
#endif

// One message and exit code 2, before anything played or was stored. A level file's names reach
// the terminal too: its control bytes are shown, not obeyed.
int Refuse([[maybe_unused]] const RunOptions& options, const std::string& problem) {
    const std::string error = EchoToken(problem, problem.size());
    std::cerr << "carrera: " << error << '\n';
#ifdef CARRERA_WITH_WINDOW
    if (!options.headless && options.screenshotFile.empty() && HasDisplay()) {
        ShowRefusal("carrera: " + error);
    }
#endif
    return 2;
}

int Play(const RunOptions& options) {
    if (!options.headless) {
#ifdef CARRERA_WITH_WINDOW
        if (HasDisplay() || options.offscreen()) {
            WindowRunner window(std::cerr);
            return window.Run(options);
        }
#endif
        std::cout << "no display: running headless\n";
    }
    HeadlessRunner runner(std::cout);
    return runner.Run(options);
}

// The web build's loader checked every level it packs when it was built (scripts/web/build), as
// the page relies on; a scene that fails to load all the same says why when it is reached.
#ifdef __EMSCRIPTEN__
constexpr SceneCheck kSceneCheck = SceneCheck::None;
#else
constexpr SceneCheck kSceneCheck = SceneCheck::Every;
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // Emscripten's stdout goes out a line at a time, each line a call into node; the timeline
    // is written in blocks as natively, and still whole wherever the runner flushes it.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
#endif
    StopRequest::Install();
    RunOptions options;
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv, options)) {
        (commandLine.exitCode() == 0 ? std::cout : std::cerr) << commandLine.message() << '\n';
        return commandLine.exitCode();
    }
    if (options.mode == RunMode::CheckLevels) {
        LevelChecker checker(std::cout);
        return checker.Run();
    }
    // The bot's trials keep their settings in memory: it never opens the data folder.
    if (options.mode == RunMode::Bot) {
        BotCommand bot(std::cout);
        return bot.Run(options);
    }
    if (options.mode == RunMode::Difficulty) {
        Difficulty difficulty(std::cout, 100);
        return difficulty.Run(options);
    }
    // Whatever the run needs is checked before anything is opened, so a bad folder or file
    // costs no stored value; only then is the data folder taken for this copy of the game.
    std::string error = CheckStart(options, kSceneCheck);
    if (error.empty()) error = OpenDataFolder(options);
    if (!error.empty()) return Refuse(options, error);
    return StopRequest::Finish(Play(options));
}
