#pragma once

#include <glm/glm.hpp>

class Track;

enum class CapsuleAxis { X, Y, Z };

enum class ShapeKind { Box, Sphere, Capsule, TrackSurface };

// A collider's shape at its object's world scale, in the collider's own frame. Physics rebuilds
// its copy whenever this changes, so a level or a tween may resize a collider at any time.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    // Capsules: from the tip of one cap to the tip of the other.
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    const Track* track = nullptr;

    bool operator==(const ColliderShape&) const = default;
};
