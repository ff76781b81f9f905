/*
 * Reads a colour from a level file's array, answering an empty string on success and the error
 * text otherwise.
 */
#include "platform/view/Color.h"

#include <nlohmann/json.hpp>

std::string FieldCodec<Color>::Read(const nlohmann::json& j, LoadContext&, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        return "expected a colour [r, g, b] or [r, g, b, a], got " + field_text::Got(j);
    }
    // Starts as opaque white, so three channels keep alpha 1: [1, 0, 0] gives (1, 0, 0, 1).
    Color color;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return "expected numbers, got " + field_text::Got(j);
        const float channel = j[i].get<float>();
        // Catches colours written in 0..255.
        if (channel < 0.0f || channel > 1.0f) {
            return "colour channels go from 0 to 1, got " + field_text::Got(j);
        }
        color[static_cast<int>(i)] = channel;
    }
    // Written only after every channel has passed, so a failed read leaves the caller's colour as
    // it was.
    out = color;
    return {};
}
