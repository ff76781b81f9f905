/*
 * Checks what a run needs and then starts it. CheckStart looks at the data folder, the scripts,
 * the screenshot targets and the build without keeping anything it loads; OpenDataFolder then
 * opens the settings, and StartGame loads a level into the caller's engine and queues its touches.
 * Each step returns an empty text on success or a message for the user, and the first failure ends
 * the step.
 */
#include "app/headless/GameStart.h"
#include "platform/input/Input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/headless/EchoToken.h"
#include "app/headless/ScriptedInput.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

// The settings store would quietly fall back to memory under a file that stands where the
// folder should be; a run that can keep nothing is refused instead.
std::string CheckDataFolder(const fs::path& folder) {
    // The overloads that take an error_code report trouble through it instead of throwing, so an
    // unreadable path does not end the program here.
    std::error_code error;
    fs::path existing = folder;
    // Climbs to the nearest part of the path that exists: for saves/a/b where only saves exists,
    // saves is what must be a folder. A relative path with no existing part runs out and passes,
    // as nothing stands in its way.
    while (!existing.empty() && !fs::exists(existing, error))
        existing = existing.parent_path();
    if (existing.empty() || fs::is_directory(existing, error)) return {};
    return "data folder " + EchoToken(folder.string()) + ": " + EchoToken(existing.string()) +
           " is " + (fs::is_regular_file(existing, error) ? "a file" : "something else") +
           ", not a folder";
}

// Every scene of the build is built once and thrown away: a level that would refuse to load
// stops the run before anything plays or is stored, not when the game reaches it.
std::string CheckScenes(const fs::path& root, std::uint64_t seed) {
    // An engine of its own, so the check leaves nothing behind in the one that will play.
    Engine checker(EngineOptions{root, seed});
    if (std::string error = checker.LoadBuild(); !error.empty()) return error;
    for (int index = 0; index < checker.SceneCount(); ++index) {
        if (std::string error = checker.CheckScene(index); !error.empty()) return error;
    }
    return {};
}

// Goes from the general to the particular: the levels folder, the build list, the files it names,
// the levels asked for. Each check relies on the ones before it, and building the scenes, the
// slowest part, comes last.
std::string CheckBuild(const RunOptions& options, SceneCheck scenes) {
    const fs::path root = EngineOptions::DefaultRoot();
    // Messages of the build list name files from the root; a wrong root is what to show.
    const std::string where = (root / "").string();
    std::error_code error;
    if (!fs::is_directory(root / "levels", error)) {
        return where + "levels: " +
               (fs::exists(root / "levels", error) ? "not a folder" : "no such folder") +
               " (CARRERA_ROOT names the folder that holds levels/ and assets/)";
    }
    BuildList build;
    if (std::string problem = build.Load(root / "levels"); !problem.empty()) {
        return where + problem;
    }
    // Looks at the scenes that are not asked for as well, since the game can move on to them from
    // the level it starts with.
    for (int index = 0; index < build.Count(); ++index) {
        if (!fs::is_regular_file(root / build.File(index), error)) {
            return where + "levels/build.json: scene " + std::to_string(index) + " is " +
                   build.File(index) + ", which is missing";
        }
    }
    for (const LevelPlay& play : options.plays) {
        // Indices start at 0, so a build of 9 scenes accepts 0 to 8 and refuses 9.
        if (play.level >= build.Count()) {
            return "--level " + std::to_string(play.level) + ": no scene " +
                   std::to_string(play.level) + " in the build (it has 0 to " +
                   std::to_string(build.Count() - 1) + ")";
        }
    }
    return scenes == SceneCheck::Every ? CheckScenes(root, options.seed) : std::string();
}

// The picture is written after the level played, so where it goes is checked first.
std::string CheckScreenshot(const std::string& file) {
    if (file.empty()) return {};
    const fs::path path(file);
    const std::string where = "--screenshot " + EchoToken(file) + ": ";
    std::error_code error;
    if (fs::is_directory(path, error)) return where + "is a directory";
    // A bare name such as shot.png has no parent path, so the current folder is the one to check.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        return where + "no folder " + EchoToken(folder.string());
    }
    // Creating a file in a folder takes both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return where + "cannot write in " + EchoToken(folder.string()) + " (" +
               std::strerror(errno) + ")";
    }
    // A file that already stands there is overwritten, which depends on its own permission and not
    // on the folder's.
    if (fs::exists(path, error) && access(path.c_str(), W_OK) != 0) {
        return where + "cannot be written (" + std::strerror(errno) + ")";
    }
    return {};
}

// The folder of a series is made when the run starts; what stands in its way is found first.
std::string CheckScreenshotFolder(const std::string& folder) {
    if (folder.empty()) return {};
    const std::string where = "--screenshot-dir " + EchoToken(folder) + ": ";
    std::error_code error;
    // Made absolute so that the climb ends at a folder that exists. For /tmp/a/b where only /tmp
    // exists, /tmp is checked, because the missing folders will be made inside it.
    fs::path existing = fs::absolute(fs::path(folder), error);
    // The root is its own parent, so without the last test the loop could stay there forever.
    while (!fs::exists(existing, error) && existing.has_parent_path() &&
           existing != existing.parent_path()) {
        existing = existing.parent_path();
    }
    if (!fs::is_directory(existing, error)) {
        return where + EchoToken(existing.string()) + " is not a folder";
    }
    if (access(existing.c_str(), W_OK | X_OK) != 0) {
        return where + "cannot write in " + EchoToken(existing.string()) + " (" +
               std::strerror(errno) + ")";
    }
    return {};
}

}  // namespace

// Must run before OpenDataFolder to be of use: it names the data folder without setting it or
// opening the store.
std::string CheckStart(const RunOptions& options, SceneCheck scenes) {
    const fs::path data = options.dataDir.empty() ? DataFolder::Get() : fs::path(options.dataDir);
    if (std::string error = CheckDataFolder(data); !error.empty()) return error;
    for (const LevelPlay& play : options.plays) {
        if (play.inputFile.empty()) continue;
        // Loaded just to find errors and then dropped; StartGame reads the file again when its
        // level begins. With a list of levels, a bad third script is thus found before the first
        // level plays.
        ScriptedInput script;
        if (std::string error = script.Load(play.inputFile); !error.empty()) return error;
    }
    if (std::string error = CheckScreenshot(options.screenshotFile); !error.empty()) return error;
    if (std::string error = CheckScreenshotFolder(options.screenshotDir); !error.empty()) {
        return error;
    }
    return CheckBuild(options, scenes);
}

std::string OpenDataFolder(const RunOptions& options, StoreOpening opening) {
    // Set comes before Get, so that the folder opened and named in the message is the one from the
    // flags.
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    const fs::path folder = DataFolder::Get();
    const std::string error =
        opening == StoreOpening::AtOnce ? Prefs::Open(folder) : Prefs::OpenWhenNeeded(folder);
    if (!error.empty()) {
        return "data folder " + EchoToken(folder.string()) + ": " + error;
    }
    return {};
}

// The error text carries the chain: each load runs only if the one before it succeeded, so a bad
// script stops the start before the engine loads anything.
std::string StartGame(const LevelPlay& play, Engine& engine) {
    ScriptedInput script;
    std::string error;
    if (!play.inputFile.empty()) error = script.Load(play.inputFile);
    if (error.empty()) error = engine.LoadBuild();
    if (error.empty()) error = engine.LoadSceneNow(play.level);
    if (!error.empty()) return error;
    // Queued after the scene has loaded, so a failed start leaves no touches in the engine's
    // input.
    for (const TouchEvent& event : script.events())
        engine.input().Queue(event);
    return {};
}

// Needs at least one play in the list; PairLevels provides one even when no level is named.
std::string StartGame(const RunOptions& options, Engine& engine) {
    return StartGame(options.plays.front(), engine);
}
