#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/FieldCodec.h"

// A colour, red green blue alpha in 0..1. It is a vec4 in every way; the type of its own only
// lets level files write it as [r, g, b] (opaque) or [r, g, b, a].
struct Color : glm::vec4 {
    using glm::vec4::vec4;
    Color() : glm::vec4(1.0f) {}
    Color(const glm::vec4& rgba) : glm::vec4(rgba) {}
    Color(float r, float g, float b) : glm::vec4(r, g, b, 1.0f) {}
};

template <>
struct FieldCodec<Color> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Color& out);
};
