#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/ColliderShape.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTriangleMesh;
class Collider;
class GameObject;
class Rigidbody;

struct BodyProxy;

// What a Bullet object's user index says its user pointer is.
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

// Bullet's copy of a collider's shape.
struct ShapeProxy {
    ShapeProxy();
    ~ShapeProxy();

    ColliderShape builtFrom;
    // Declared before the shape that reads it, so it is freed after it.
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
};

// One enabled collider in the world: on its own Bullet object, or a child of the compound of
// the simulated body that carries it.
struct ColliderProxy {
    ColliderProxy(Collider& collider, std::uint64_t id);
    ~ColliderProxy();

    Collider* collider;
    // Fresh on every enable, so a collider enabled again starts its contacts anew; it also
    // settles the order of pairs that tie on everything else.
    std::uint64_t id;
    ShapeProxy shape;
    // Where the shape is in the world this step.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    BodyProxy* compoundOf = nullptr;

    // What the contact rules read; the broadphase decided on these, so a change re-adds.
    BodyProxy* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool bodyDynamic = false;
    bool readd = true;
    std::string tag;
    // How many components hear what the collider touches: one more may hear pairs that went
    // untested so far.
    std::size_t listeners = 0;
};

// One enabled rigid body. Only a simulated body (dynamic and not held by a joint) is a Bullet
// body; the colliders of the others are kinematic objects placed where their objects are.
struct BodyProxy {
    explicit BodyProxy(Rigidbody& rigidbody);
    ~BodyProxy();

    Rigidbody* rigidbody;
    GameObject* object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // Compound children, by child index.
    std::vector<ColliderProxy*> children;
    bool rebuild = true;

    bool simulated = false;
    bool dynamic = false;
    bool fresh = true;
    float appliedMass = 0.0f;
    bool appliedGravity = true;
    // The nearest enclosing body, and the bodies joined to this one: pairs within one such
    // family never touch.
    BodyProxy* outer = nullptr;
    std::vector<BodyProxy*> joined;
    // The next body added on the same object.
    BodyProxy* nextOnObject = nullptr;
    // Out of the scene; freed at the next step.
    bool removed = false;
    // As the step began, for the relative velocity of collisions.
    glm::vec3 stepVelocity{0.0f};
};
