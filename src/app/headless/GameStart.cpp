#include "app/headless/GameStart.h"

#include "app/headless/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/store/Prefs.h"

void OpenDataFolder(const RunOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Prefs::Open(DataFolder::Get());
}

std::string StartGame(const RunOptions& options, Engine& engine) {
    ScriptedInput script;
    std::string error;
    if (!options.inputFile.empty()) error = script.Load(options.inputFile);
    if (error.empty()) error = engine.LoadBuild();
    if (error.empty()) error = engine.LoadSceneNow(options.level.value_or(0));
    if (!error.empty()) return error;
    for (const TouchEvent& event : script.events())
        engine.input().Queue(event);
    return {};
}
