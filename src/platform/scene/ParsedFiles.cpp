/*
 * Keeps one entry per file name and compares the whole text, so a changed file is parsed anew and
 * replaces its entry.
 */
#include "platform/scene/ParsedFiles.h"

#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"

std::string ParsedFiles::Parse(const std::string& name, const std::string& text,
                               std::shared_ptr<const nlohmann::json>& out) {
    auto found = Files().find(name);
    if (found != Files().end() && found->second.text == text) {
        out = found->second.tree;
        return {};
    }
    auto tree = std::make_shared<nlohmann::json>();
    if (std::string problem = JsonReader::Parse(text, *tree); !problem.empty()) return problem;
    // Reached after a successful parse; a replaced tree lives on while a caller still holds it.
    Files()[name] = Parsed{text, tree};
    out = std::move(tree);
    return {};
}

std::map<std::string, ParsedFiles::Parsed>& ParsedFiles::Files() {
    static std::map<std::string, Parsed> files;
    return files;
}
