#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The parsed JSON of the scene and template files, kept for the whole process: every game the
// process starts (each level of a headless run plays in a fresh one, after the check that builds
// every scene) loads the same files anew, and parsing them is most of what loading costs. A file
// is still read every time; only the same text under the same name gets the tree parsed before.
class ParsedFiles {
  public:
    // The tree of `text`, read from the file `name`; empty text on success, otherwise what
    // JsonReader says is wrong with it (and nothing is kept).
    static std::string Parse(const std::string& name, const std::string& text,
                             std::shared_ptr<const nlohmann::json>& out);

  private:
    struct Parsed {
        std::string text;
        std::shared_ptr<const nlohmann::json> tree;
    };
    static std::map<std::string, Parsed>& Files();
};
