#include "platform/scene/JsonReader.h"

namespace {

// Where the first array or object opens past the cap, counted outside strings; empty if none.
std::string DepthProblem(const std::string& text) {
    int depth = 0;
    int line = 1;
    int column = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonReader::kMaxDepth) {
                return "nested deeper than " + std::to_string(JsonReader::kMaxDepth) +
                       " arrays and objects at line " + std::to_string(line) + ", column " +
                       std::to_string(column);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

std::string JsonReader::Parse(const std::string& text, nlohmann::json& out) {
    if (std::string problem = DepthProblem(text); !problem.empty()) return problem;
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error names the byte where the parser stopped, which is where the author
        // looks; a number too large for a double is refused the same way.
        return std::string("not valid JSON (") + e.what() + ")";
    }
    return {};
}

std::string JsonReader::Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() <= kMaxShown) return text;
    // The cut never splits a UTF-8 character.
    std::size_t length = kMaxShown;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length) + "...";
}
