/*
 * Computes an effect's billboards afresh from its preset, transform, play time and seed, keeping
 * no particles between frames. Emit picks one or two emitters and finds each particle's age;
 * EmitOne turns that age into position, size, colour and look in closed form. Random traits come
 * from Chance, a pure hash, so a particle keeps its path from frame to frame as long as the caller
 * passes the same seed.
 */
#include "render/ParticleBuilder.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace {

// The tables below fill these fields by position, so a field added, removed or moved here must be
// changed in each of them too. Speeds, sizes, spawn radius and gravity are multiplied by the
// effect's scale.
struct Emitter {
    int count;
    // Seconds a particle lives; in a stream also the time between its births.
    float life;
    // All at once at the start, or a steady stream for as long as the effect plays.
    bool burst;
    float speedMin;
    float speedMax;
    // Half-angle of the cone of directions around the effect's up; 180 throws every way.
    float spread;
    // Pulls down the world's Y, whichever way the effect points; a negative value makes particles
    // rise, as fire and smoke do.
    float gravity;
    // How fast the launch speed dies away; zero keeps it constant. It does not slow the fall.
    float drag;
    float sizeStart;
    float sizeEnd;
    float spawnRadius;
    float shape;
    bool additive;
    bool flutter;
    // Needs at least one entry, since EmitOne always picks from it.
    std::vector<glm::vec4> colors;
};

const Emitter kSparks{
    16,
    0.45f,
    true,
    4.0f,
    7.0f,
    180.0f,
    0.0f,
    5.0f,
    0.45f,
    0.05f,
    0.1f,
    2.0f,
    true,
    false,
    {{1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.75f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
const Emitter kPuff{6,      0.35f, true,  0.5f,  1.5f,
                    180.0f, 0.0f,  2.0f,  0.5f,  1.1f,
                    0.1f,   0.0f,  false, false, {{1.0f, 1.0f, 1.0f, 0.8f}}};
const Emitter kFire{
    26,
    0.7f,
    true,
    2.0f,
    6.5f,
    180.0f,
    -1.5f,
    3.5f,
    0.7f,
    1.5f,
    0.3f,
    0.0f,
    true,
    false,
    {{1.0f, 0.85f, 0.25f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}, {0.95f, 0.25f, 0.08f, 1.0f}}};
const Emitter kSmoke{
    12,    1.3f,  true,  1.0f,  2.5f,
    70.0f, -1.2f, 1.5f,  0.9f,  2.2f,
    0.4f,  0.0f,  false, false, {{0.35f, 0.33f, 0.33f, 0.75f}, {0.5f, 0.48f, 0.47f, 0.7f}}};
const Emitter kConfetti{110,
                        2.6f,
                        false,
                        6.0f,
                        10.0f,
                        35.0f,
                        4.0f,
                        1.6f,
                        0.18f,
                        0.18f,
                        0.4f,
                        1.0f,
                        false,
                        true,
                        {{1.0f, 0.25f, 0.3f, 1.0f},
                         {1.0f, 0.8f, 0.1f, 1.0f},
                         {0.2f, 0.8f, 0.3f, 1.0f},
                         {0.2f, 0.6f, 1.0f, 1.0f},
                         {0.7f, 0.35f, 1.0f, 1.0f},
                         {1.0f, 0.5f, 0.8f, 1.0f}}};
const Emitter kSplash{
    55,    0.8f, false, 3.0f,  6.0f,
    40.0f, 9.8f, 0.3f,  0.3f,  0.15f,
    0.6f,  0.0f, false, false, {{1.0f, 1.0f, 1.0f, 0.9f}, {0.7f, 0.9f, 1.0f, 0.9f}}};
const Emitter kGeyser{
    90,   1.4f, false, 9.0f,  13.0f,
    8.0f, 9.8f, 0.2f,  0.45f, 0.9f,
    0.3f, 0.0f, false, false, {{1.0f, 1.0f, 1.0f, 0.85f}, {0.6f, 0.88f, 1.0f, 0.85f}}};
const Emitter kMud{
    45,
    0.9f,
    false,
    2.0f,
    5.0f,
    45.0f,
    9.8f,
    0.3f,
    0.32f,
    0.2f,
    0.5f,
    0.0f,
    false,
    false,
    {{0.42f, 0.27f, 0.14f, 1.0f}, {0.32f, 0.2f, 0.1f, 1.0f}, {0.5f, 0.34f, 0.2f, 1.0f}}};

// One or two emitters per preset; an empty second place is none.
std::array<const Emitter*, 2> EmittersOf(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::Hit:
            return {&kSparks, &kPuff};
        case ParticlePreset::Explosion:
            return {&kFire, &kSmoke};
        case ParticlePreset::Confetti:
            return {&kConfetti, nullptr};
        case ParticlePreset::Splash:
            return {&kSplash, nullptr};
        case ParticlePreset::Geyser:
            return {&kGeyser, &kSplash};
        case ParticlePreset::Mud:
            return {&kMud, nullptr};
    }
    // Reached only by a value outside the cases above, which still gets sparks.
    return {&kSparks, nullptr};
}

// A small integer hash: the same particle of the same play always draws the same numbers.
float Chance(std::uint32_t seed, std::uint32_t particle, std::uint32_t round, std::uint32_t what) {
    // Each input has its own odd multiplier, so swapping, say, particle and round gives another
    // number. The steps after it mix high bits into the low ones that are kept.
    std::uint32_t h =
        seed * 0x9E3779B1u ^ particle * 0x85EBCA77u ^ round * 0xC2B2AE3Du ^ what * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Picks the cosine of the angle evenly, which spreads directions evenly over the cap instead of
// crowding them around `up`. With 180 degrees, cosMax is -1, so a = 0.5 gives cosine 0, straight
// sideways. `up` must have length 1.
glm::vec3 Direction(float spreadDegrees, float a, float b, const glm::vec3& up) {
    const float cosMax = std::cos(glm::radians(spreadDegrees));
    const float cosTheta = 1.0f - a * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = glm::two_pi<float>() * b;
    // A helper nearly parallel to `up` would make the cross product almost zero and its
    // normalizing unstable, so a steep `up` uses X instead.
    const glm::vec3 helper = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t1 = glm::normalize(glm::cross(up, helper));
    const glm::vec3 t2 = glm::cross(up, t1);
    return up * cosTheta + (t1 * std::cos(phi) + t2 * std::sin(phi)) * sinTheta;
}

// Opacity rises over the first tenth of life and falls over the last 40%: at t = 0.8 it is 0.5. A
// particle of age 0 is therefore fully transparent.
float Fade(float age, float life) {
    const float t = age / life;
    const float in = std::min(1.0f, t * 10.0f);
    const float out = t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f);
    return in * out;
}

// The last argument of Chance gives each trait its own draw, 0 to 7 here; a new trait needs an
// unused number, or it will move in step with another.
void EmitOne(const Emitter& e, const glm::vec3& origin, const glm::vec3& up, float scale, float age,
             std::uint32_t seed, std::uint32_t i, std::uint32_t round,
             std::vector<Billboard>& out) {
    const float speed =
        (e.speedMin + (e.speedMax - e.speedMin) * Chance(seed, i, round, 0)) * scale;
    const glm::vec3 dir =
        Direction(e.spread, Chance(seed, i, round, 1), Chance(seed, i, round, 2), up);
    const glm::vec3 start =
        origin + Direction(180.0f, Chance(seed, i, round, 3), Chance(seed, i, round, 4), up) *
                     (e.spawnRadius * scale * Chance(seed, i, round, 5));
    // Distance covered per unit of launch speed when speed decays exponentially. Sparks, with drag
    // 5, get (1 - e^-2.25) / 5, about 0.18, by the end of their 0.45 s, so the fastest travel
    // about 1.25 before scaling.
    const float travel = e.drag > 0.0f ? (1.0f - std::exp(-e.drag * age)) / e.drag : age;
    glm::vec3 at =
        start + dir * speed * travel - glm::vec3(0.0f, 0.5f * e.gravity * scale * age * age, 0.0f);
    const float r = Chance(seed, i, round, 6);
    Billboard b;
    b.look = {e.shape, r * 6.28f, 1.0f, e.additive ? 1.0f : 0.0f};
    if (e.flutter) {
        at += glm::vec3(std::sin(age * 5.0f + r * 9.0f), 0.0f, std::cos(age * 4.0f + r * 7.0f)) *
              (0.35f * scale);
        b.look.y += age * (4.0f + r * 6.0f);
        b.look.z = 0.35f + 0.65f * std::abs(std::cos(age * 7.0f + r * 5.0f));
    }
    const std::size_t pick = static_cast<std::size_t>(Chance(seed, i, round, 7) * e.colors.size());
    b.color = e.colors[std::min(pick, e.colors.size() - 1)];
    b.color.a *= Fade(age, e.life);
    const float size = e.sizeStart + (e.sizeEnd - e.sizeStart) * (age / e.life);
    b.place = glm::vec4(at, size * scale);
    out.push_back(b);
}

}  // namespace

void ParticleBuilder::Emit(ParticlePreset preset, const glm::mat4& world, double playTime,
                           std::uint32_t seed, std::vector<Billboard>& out) {
    const glm::vec3 origin(world[3]);
    // The X axis alone sets the scale for everything. The floor keeps the division below from
    // dividing by zero.
    const float scale = std::max(glm::length(glm::vec3(world[0])), 0.01f);
    const glm::vec3 up = glm::normalize(glm::vec3(world[1]) / scale);
    const auto t = static_cast<float>(playTime);
    std::uint32_t part = 0;
    for (const Emitter* e : EmittersOf(preset)) {
        if (e == nullptr) continue;
        // Shifts the seed for each emitter, so the two of a preset do not draw the same numbers
        // for equal particle indices.
        ++part;
        for (int k = 0; k < e->count; ++k) {
            const auto i = static_cast<std::uint32_t>(k);
            if (e->burst) {
                // The whole burst shares one age, and nothing is emitted once its life is over.
                if (t < e->life) EmitOne(*e, origin, up, scale, t, seed + part, i, 0, out);
                continue;
            }
            // A stream: particle k is born every `life` seconds, offset by its place in line.
            const float since = t - e->life * static_cast<float>(k) / static_cast<float>(e->count);
            if (since < 0.0f) continue;
            // Counts finished lives, and being part of the hash it sends each rebirth on a new
            // path. Confetti particle 55 of 110 starts 1.3 s late; at 5 s it is 3.7 s on, so it is
            // in round 1 at age 1.1.
            const float round = std::floor(since / e->life);
            EmitOne(*e, origin, up, scale, since - round * e->life, seed + part, i,
                    static_cast<std::uint32_t>(round), out);
        }
    }
}
