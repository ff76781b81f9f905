#pragma once

#include <string>

#include "platform/canvas/Anchors.h"
#include "platform/canvas/Fraction.h"
#include "platform/canvas/TextAlignment.h"
#include "platform/scene/FieldCodec.h"

// How level files write the UI's own value types.

// A number from 0 to 1.
template <>
struct FieldCodec<Fraction> {
    static std::string Read(const nlohmann::json& j, LoadContext&, Fraction& out);
};

// One anchor point [x, y], or two corners {"min": [x, y], "max": [x, y]}; every value 0..1.
template <>
struct FieldCodec<Anchors> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Anchors& out);
};

// "left", "center" or "right".
template <>
struct FieldCodec<TextAlignment> {
    static std::string Read(const nlohmann::json& j, LoadContext&, TextAlignment& out);
};
