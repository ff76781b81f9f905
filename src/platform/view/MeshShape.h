#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/FieldCodec.h"

// The primitive a mesh renderer draws, centred on its object and scaled by its size.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct FieldCodec<MeshShape> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, MeshShape& out);
};
