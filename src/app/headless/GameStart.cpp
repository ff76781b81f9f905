#include "app/headless/GameStart.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <system_error>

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
    std::error_code error;
    fs::path existing = folder;
    while (!existing.empty() && !fs::exists(existing, error))
        existing = existing.parent_path();
    if (existing.empty() || fs::is_directory(existing, error)) return {};
    return "data folder " + folder.string() + ": " + existing.string() + " is " +
           (fs::is_regular_file(existing, error) ? "a file" : "something else") + ", not a folder";
}

std::string CheckBuild(const RunOptions& options) {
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
    for (int index = 0; index < build.Count(); ++index) {
        if (!fs::is_regular_file(root / build.File(index), error)) {
            return where + "levels/build.json: scene " + std::to_string(index) + " is " +
                   build.File(index) + ", which is missing";
        }
    }
    for (const LevelPlay& play : options.plays) {
        if (play.level >= build.Count()) {
            return "--level " + std::to_string(play.level) + ": no scene " +
                   std::to_string(play.level) + " in the build (it has 0 to " +
                   std::to_string(build.Count() - 1) + ")";
        }
    }
    return {};
}

}  // namespace

std::string CheckStart(const RunOptions& options) {
    const fs::path data = options.dataDir.empty() ? DataFolder::Get() : fs::path(options.dataDir);
    if (std::string error = CheckDataFolder(data); !error.empty()) return error;
    if (std::string error = CheckBuild(options); !error.empty()) return error;
    for (const LevelPlay& play : options.plays) {
        if (play.inputFile.empty()) continue;
        ScriptedInput script;
        if (std::string error = script.Load(play.inputFile); !error.empty()) return error;
    }
    return {};
}

void OpenDataFolder(const RunOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Prefs::Open(DataFolder::Get());
}

std::string StartGame(const LevelPlay& play, Engine& engine) {
    ScriptedInput script;
    std::string error;
    if (!play.inputFile.empty()) error = script.Load(play.inputFile);
    if (error.empty()) error = engine.LoadBuild();
    if (error.empty()) error = engine.LoadSceneNow(play.level);
    if (!error.empty()) return error;
    for (const TouchEvent& event : script.events())
        engine.input().Queue(event);
    return {};
}

std::string StartGame(const RunOptions& options, Engine& engine) {
    return StartGame(options.plays.front(), engine);
}
