/*
 * Turns the scene list of levels/build.json into paths relative to the project root, stopping at
 * the first problem and returning it as text.
 */
#include "platform/scene/BuildList.h"

#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"
#include "platform/scene/TextFile.h"

std::string BuildList::Load(const std::filesystem::path& levelsFolder) {
    const std::string where = "levels/build.json";
    std::string text;
    if (std::string problem = TextFile::Read(levelsFolder / "build.json", text); !problem.empty()) {
        return where + ": " + (problem == TextFile::kMissing ? "missing" : problem);
    }
    nlohmann::json json;
    if (std::string problem = JsonReader::Parse(text, json); !problem.empty()) {
        return where + ": " + problem;
    }
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return where + ": needs an array \"scenes\"";
    }
    std::vector<std::string> files;
    for (const auto& entry : json["scenes"]) {
        if (!entry.is_string())
            return where + ": every scene is a file name, got " + JsonReader::Shown(entry);
        // The search for ".." looks at position 0 alone: "..a.json" is refused, while "a..json"
        // passes and becomes "levels/a..json".
        const std::string name = entry.get<std::string>();
        // Scene names stay inside levels/.
        if (name.empty() || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos || name.rfind("..", 0) == 0) {
            return where + ": bad scene file name '" + name + "'";
        }
        files.push_back("levels/" + name);
    }
    // The boot scene counts as one of the two, so a list with a single entry is refused.
    if (files.size() < 2) return where + ": needs the boot scene and at least one level";
    // Replaced only after every check has passed, so a failed Load keeps the earlier list.
    files_ = std::move(files);
    return {};
}
