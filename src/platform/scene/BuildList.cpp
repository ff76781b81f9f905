#include "platform/scene/BuildList.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"

std::string BuildList::Load(const std::filesystem::path& levelsFolder) {
    const std::string where = "levels/build.json";
    std::ifstream in(levelsFolder / "build.json", std::ios::binary);
    if (!in) return where + ": missing";
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    if (std::string problem = JsonReader::Parse(text.str(), json); !problem.empty()) {
        return where + ": " + problem;
    }
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        return where + ": needs an array \"scenes\"";
    }
    std::vector<std::string> files;
    for (const auto& entry : json["scenes"]) {
        if (!entry.is_string()) return where + ": every scene is a file name, got " + entry.dump();
        const std::string name = entry.get<std::string>();
        // Scene names stay inside levels/.
        if (name.empty() || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos || name.rfind("..", 0) == 0) {
            return where + ": bad scene file name '" + name + "'";
        }
        files.push_back("levels/" + name);
    }
    if (files.size() < 2) return where + ": needs the boot scene and at least one level";
    files_ = std::move(files);
    return {};
}
