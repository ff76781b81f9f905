/*
 * Reads the UI's value types from JSON and checks them. Each reader returns an empty string on
 * success and an error message otherwise, and the anchor reader passes on the message of the point
 * reader it calls.
 */
#include "platform/canvas/CanvasFieldCodecs.h"
#include "platform/scene/JsonReader.h"

#include <nlohmann/json.hpp>

namespace {

bool InUnitRange(float value) {
    return value >= 0.0f && value <= 1.0f;
}

std::string ReadUnitPoint(const nlohmann::json& j, LoadContext& context, glm::vec2& out) {
    std::string error = FieldCodec<glm::vec2>::Read(j, context, out);
    if (!error.empty()) return error;
    // The point is already in `out` when the range is checked, so after an error `out` can hold a
    // rejected value.
    if (!InUnitRange(out.x) || !InUnitRange(out.y)) {
        return "anchor values must be from 0 to 1 (fractions of the parent), got " +
               JsonReader::Shown(j);
    }
    return {};
}

}  // namespace

std::string FieldCodec<Fraction>::Read(const nlohmann::json& j, LoadContext&, Fraction& out) {
    // The type test comes first because get<float>() throws on a value that is not a number.
    if (!j.is_number() || !InUnitRange(j.get<float>())) {
        return "expected a number from 0 to 1, got " + JsonReader::Shown(j);
    }
    out = j.get<float>();
    return {};
}

std::string FieldCodec<Anchors>::Read(const nlohmann::json& j, LoadContext& context, Anchors& out) {
    if (j.is_array()) {
        std::string error = ReadUnitPoint(j, context, out.min);
        // One point serves as both corners: [0.5, 1] gives min and max (0.5, 1).
        out.max = out.min;
        return error;
    }
    // The size test turns down an object with extra keys beside the two corners.
    const bool corners = j.is_object() && j.size() == 2 && j.contains("min") && j.contains("max");
    if (!corners) {
        return "expected [x, y] or {\"min\": [x, y], \"max\": [x, y]}, got " + JsonReader::Shown(j);
    }
    std::string error = ReadUnitPoint(j["min"], context, out.min);
    if (error.empty()) error = ReadUnitPoint(j["max"], context, out.max);
    if (!error.empty()) return error;
    // Equal values pass, so min [0, 0.5] with max [1, 0.5] stretches in width only.
    if (out.min.x > out.max.x || out.min.y > out.max.y) {
        return "\"min\" must not lie beyond \"max\", got " + JsonReader::Shown(j);
    }
    return {};
}

std::string FieldCodec<TextAlignment>::Read(const nlohmann::json& j, LoadContext&,
                                            TextAlignment& out) {
    // A value that is not a string matches none of the names and gets the error message, where
    // get<std::string>() would throw.
    const std::string name = j.is_string() ? j.get<std::string>() : std::string();
    if (name == "left") {
        out = TextAlignment::Left;
    } else if (name == "center") {
        out = TextAlignment::Center;
    } else if (name == "right") {
        out = TextAlignment::Right;
    } else {
        return "expected \"left\", \"center\" or \"right\", got " + JsonReader::Shown(j);
    }
    return {};
}
