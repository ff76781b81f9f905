/*
 * Turns a preset name in a level file into its ParticlePreset through the shared name lookup.
 */
#include "platform/view/ParticlePreset.h"

#include "platform/view/EnumNames.h"

namespace {

// A new preset needs a row here and a larger count; without the row its name is refused as
// unknown, and the error lists the names in this order.
constexpr EnumNames<ParticlePreset, 6> kPresetNames{{{"hit", ParticlePreset::Hit},
                                                     {"explosion", ParticlePreset::Explosion},
                                                     {"confetti", ParticlePreset::Confetti},
                                                     {"splash", ParticlePreset::Splash},
                                                     {"geyser", ParticlePreset::Geyser},
                                                     {"mud", ParticlePreset::Mud}}};

}  // namespace

std::string FieldCodec<ParticlePreset>::Read(const nlohmann::json& j, LoadContext&,
                                             ParticlePreset& out) {
    return ReadEnumName(j, kPresetNames, "preset", out);
}
