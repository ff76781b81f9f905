/*
 * Writes a game folder of small JSON files in which each template but the last places the next
 * one. The objects grow by powers of `copies`: count 4 with copies 3 gives 1 + 3 + 9 + 27 = 40 of
 * them.
 */
#include "support/CraftedTemplates.h"

#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the text of template `next - 1`: Placing(1, 2) is T0 with two T1 children.
std::string Placing(int next, int copies) {
    std::string children;
    for (int i = 0; i < copies; ++i)
        children +=
            std::string(i == 0 ? "" : ", ") + "{\"template\": \"T" + std::to_string(next) + "\"}";
    return "{\"name\": \"T" + std::to_string(next - 1) + "\", \"children\": [" + children + "]}";
}

}  // namespace

std::filesystem::path WriteCraftedGame(const std::filesystem::path& root, int count, int copies) {
    std::filesystem::create_directories(root / "levels");
    std::filesystem::create_directories(root / "assets");
    Write(root / "levels" / "build.json", R"({"scenes": ["00_boot.json", "01_level.json"]})");
    Write(root / "levels" / "00_boot.json", R"({"objects": []})");
    Write(root / "levels" / "01_level.json", R"({"objects": [{"template": "T0"}]})");
    // With count 1 this loop writes nothing and T0 itself is the leaf.
    for (int i = 0; i + 1 < count; ++i)
        Write(root / "assets" / ("T" + std::to_string(i) + ".json"), Placing(i + 1, copies));
    Write(root / "assets" / ("T" + std::to_string(count - 1) + ".json"), R"({"name": "leaf"})");
    return root;
}
