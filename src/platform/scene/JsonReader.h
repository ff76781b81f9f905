#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The JSON of the files the loader reads (scenes, templates, the build list). The loader and the
// error texts walk a value recursively, so nesting is capped far above what any level needs and
// a deeper file is refused before it is parsed.
class JsonReader {
  public:
    static constexpr int kMaxDepth = 100;

    // Empty text on success; otherwise what is wrong and at which line and column.
    static std::string Parse(const std::string& text, nlohmann::json& out);
    // A value as an error message shows it: its JSON text, cut after kMaxShown characters so a
    // huge value cannot fill the message.
    static constexpr std::size_t kMaxShown = 80;
    static std::string Shown(const nlohmann::json& value);
};
