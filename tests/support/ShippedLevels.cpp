/*
 * Reads the level list and the scene files from the source tree to tell tests which levels to
 * play. A level's number is its index in the build list, and -1 stands for "nothing usable".
 */
#include "support/ShippedLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadLevelsFile(const std::string& name) {
    std::ifstream in(fs::path(CARRERA_SOURCE_ROOT) / "levels" / name);
    // With exceptions off, a missing or broken file gives a discarded value for the callers to
    // test.
    return nlohmann::json::parse(in, nullptr, false);
}

// Searches nested children too, but only in this scene's own text: template files are not opened.
bool Places(const nlohmann::json& objects, const std::string& templateName) {
    if (!objects.is_array()) return false;
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        if (object.value("template", "") == templateName) return true;
        if (object.contains("children") && Places(object["children"], templateName)) return true;
    }
    return false;
}

}  // namespace

std::vector<int> ShippedLevels() {
    nlohmann::json build = ReadLevelsFile("build.json");
    if (build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array() ||
        build["scenes"].size() < 2) {
        return {-1};
    }
    std::vector<int> levels;
    // Index 0 is the boot scene, so three scenes give {1, 2}.
    for (int level = 1; level < static_cast<int>(build["scenes"].size()); ++level)
        levels.push_back(level);
    return levels;
}

fs::path WinningInput(int level) {
    return TestGame::Fixture("win/level" + std::to_string(level) + ".input");
}

std::vector<int> ShippedLevelsPlacing(const std::string& templateName) {
    const nlohmann::json build = ReadLevelsFile("build.json");
    std::vector<int> levels;
    for (int level : ShippedLevels()) {
        // Must come before the number is used as an index below.
        if (level < 0) return {-1};
        const nlohmann::json scene = ReadLevelsFile(build["scenes"][level].get<std::string>());
        if (!scene.is_discarded() && Places(scene.value("objects", nlohmann::json()), templateName))
            levels.push_back(level);
    }
    // No match also gives -1, so a renamed template cannot leave a test without cases.
    return levels.empty() ? std::vector<int>{-1} : levels;
}
