#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/FieldCodec.h"

// Which look the renderer gives an effect's particles.
enum class ParticlePreset { Hit, Explosion, Confetti, Splash, Geyser, Mud };

template <>
struct FieldCodec<ParticlePreset> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, ParticlePreset& out);
};
