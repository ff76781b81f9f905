#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/scene/FieldCodec.h"

// The lower-case names level files use for the values of a small enumeration.
template <typename E, std::size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

// Reads one of `names` into `out`; the error lists every valid name.
template <typename E, std::size_t N>
std::string ReadEnumName(const nlohmann::json& j, const EnumNames<E, N>& names, const char* what,
                         E& out) {
    std::string text;
    const bool isText = field_text::ReadText(j, text);
    std::string valid;
    for (const auto& [name, value] : names) {
        if (isText && text == name) {
            out = value;
            return {};
        }
        valid += valid.empty() ? name : std::string(", ") + name;
    }
    return "unknown " + std::string(what) + " " + field_text::Got(j) + ", expected one of " + valid;
}
