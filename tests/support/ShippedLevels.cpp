#include "support/ShippedLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestGame.h"

namespace fs = std::filesystem;

std::vector<int> ShippedLevels() {
    std::ifstream in(fs::path(CARRERA_SOURCE_ROOT) / "levels" / "build.json");
    nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    if (build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array() ||
        build["scenes"].size() < 2) {
        return {-1};
    }
    std::vector<int> levels;
    for (int level = 1; level < static_cast<int>(build["scenes"].size()); ++level)
        levels.push_back(level);
    return levels;
}

fs::path WinningInput(int level) {
    return TestGame::Fixture("win/level" + std::to_string(level) + ".input");
}
