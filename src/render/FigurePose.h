#pragma once

#include <array>

#include <glm/vec3.hpp>

// The joint angles of a drawn character, in degrees, side 0 the left and 1 the right. Positive
// pitches swing a limb forward (a knee bends back), positive rolls lift it out to its side, a
// positive spine or body pitch leans forward. Lengths are in figure heights.
struct FigurePose {
    // The whole body turns about a point `pivot` heights above the feet, then moves by `offset`.
    glm::vec3 offset{0.0f};
    float pivot = 0.0f;
    // From `yaw` to `spin` the order is that of the figure program's rows of angles (see
    // FigureDraw), so a figure is rigged by copying them and turning their signs.
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float headRoll = 0.0f;

    float spineYaw = 0.0f;
    float spinePitch = 0.0f;
    float spineRoll = 0.0f;
    float headPitch = 0.0f;

    std::array<float, 2> hipPitch{};
    std::array<float, 2> hipRoll{};
    std::array<float, 2> knee{};
    std::array<float, 2> shoulderPitch{};
    std::array<float, 2> shoulderRoll{};
    // About the upper arm's own length: 90 turns the elbow's bend from forward to inward.
    std::array<float, 2> shoulderTwist{};
    std::array<float, 2> elbow{};
    // 1 lays the body down onto the ground found under the figure.
    float toGround = 0.0f;
    // An endless turn added to the pitch (rolling); taken as it is, never blended.
    float spin = 0.0f;

    // Moves the pose `t` of the way to `to`.
    void EaseToward(const FigurePose& to, float t);
};
