#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/view/ParticlePreset.h"

// One camera-facing particle: place (xyz, size), colour, look (x: 0 soft puff, 1 flat chip,
// 2 star; y: turn in radians; z: height over width; w: 1 glows additively). The layout is what
// the particle program reads per instance.
struct Billboard {
    glm::vec4 place{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 look{0.0f, 0.0f, 1.0f, 0.0f};
};

// The particles of an effect at a moment of its play, worked out from the play time alone, so a
// paused game shows still particles and a replay shows the same ones. Each preset is one or two
// emitters: hit (sparks and a puff), explosion (fire and smoke), confetti (chips thrown up that
// flutter down), splash, geyser and mud (droplets under gravity). The effect's up is the way it
// throws; its scale scales it.
class ParticleBuilder {
  public:
    static void Emit(ParticlePreset preset, const glm::mat4& world, double playTime,
                     std::uint32_t seed, std::vector<Billboard>& out);
};
