#pragma once

#include <glm/glm.hpp>

class Collider;
class GameObject;

// What a collision enter tells one side about the other.
struct Collision {
    // The other side's collider, and the object that carries it: its layer and tag are the ones
    // handlers test.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // Where the two first touched, in world space.
    glm::vec3 point{0.0f};
    // This side's velocity minus the other's, as they met (bodies that physics does not move
    // count as still).
    glm::vec3 relativeVelocity{0.0f};
};
