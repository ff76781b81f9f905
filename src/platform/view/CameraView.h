#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// What the screen shows: where the eye is, where it looks (along its local -Z, +Y up) and its
// vertical field of view, projected onto the 1080x1920 portrait screen.
struct CameraView {
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;
    static constexpr float kAspect = kScreenWidth / kScreenHeight;
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 1000.0f;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    glm::mat4 ViewMatrix() const;
    glm::mat4 Projection() const;
    // Pixels from the bottom-left corner; z is the distance in front of the eye, negative behind
    // it. Nothing is clipped: a point behind the eye comes out mirrored, as the perspective
    // divide leaves it.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // `t` in 0..1, already eased.
    static CameraView Blend(const CameraView& from, const CameraView& to, float t);
};
