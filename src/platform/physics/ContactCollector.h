#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ContactRules.h"

class BulletWorld;
class Collider;
class GameObject;
class LayerMatrix;
struct ColliderProxy;

// One side of a pair that started to touch: its collider, the object of the body that carries
// it (when that is another object), and its velocity as the step began.
struct ContactSide {
    Collider* collider = nullptr;
    GameObject* bodyObject = nullptr;
    std::uint64_t id = 0;
    glm::vec3 velocity{0.0f};
};

struct ContactEnter {
    ContactKind kind = ContactKind::None;
    ContactSide first;
    ContactSide second;
    glm::vec3 point{0.0f};
};

// Reads Bullet's contact manifolds after a step and keeps, per collider pair, whether the pair
// touches. Bullet may report one pair in several manifolds and points; each pair counts once.
class ContactCollector {
  public:
    // A pair starts to touch within this distance (shapes that rest on each other hover around
    // zero), and keeps touching while Bullet keeps any point of it.
    static constexpr float kTouchDistance = 0.01f;

    // The pairs that started to touch in this step, by collider id.
    void Collect(const BulletWorld& bullet, const LayerMatrix& layers,
                 std::vector<ContactEnter>& enters);
    // A collider that left the world: when it comes back, its contacts start anew.
    void Forget(std::uint64_t id);
    void Clear();

  private:
    struct Point {
        std::uint64_t low;
        std::uint64_t high;
        const ColliderProxy* lowProxy;
        const ColliderProxy* highProxy;
        float distance;
        glm::vec3 where;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    void Gather(const BulletWorld& bullet);

    std::vector<Point> points_;
    // Sorted.
    std::vector<Key> touching_;
    std::vector<Key> next_;
};
