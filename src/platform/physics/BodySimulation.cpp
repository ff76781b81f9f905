/*
 * Carries one body's state between its game object and Bullet. Rebuild assembles the shape and the
 * rigid body, Place and ApplyForces bring in the object's pose and the pending pushes, and
 * WriteBack returns the result of the step. They share a BodyProxy, and Place and WriteBack need
 * the Bullet body that Rebuild creates.
 */
#include "platform/physics/BodySimulation.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

Pose ObjectPose(const GameObject& object) {
    return {object.transform.position(), object.transform.rotation()};
}

// Undoes the body's rotation to express the collider in the body's own axes: an unrotated body at
// x = 5 with a collider at x = 7 gives a local x of 2.
btTransform Relative(const Pose& body, const ColliderProxy& child) {
    const glm::quat unturn = glm::inverse(body.rotation);
    return ToBullet(unturn * (child.position - body.position),
                    glm::normalize(unturn * child.rotation));
}

// Bullet wants some inertia; a body with no solid collider turns like a small ball.
btVector3 Inertia(const btCompoundShape& compound, float mass) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(mass, inertia);
    // Bullet reads zero inertia as an axis that cannot turn, so a mass of 2 falls back to 0.2 on
    // each axis.
    if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    return inertia;
}

void ApplyGravity(btRigidBody& body, bool useGravity) {
    // The flag is cleared first so that a body whose gravity was switched back on loses it.
    int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    // The world sets its gravity on bodies without the flag as they are added.
    if (!useGravity) body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
}

}  // namespace

void BodySimulation::Rebuild(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    if (body.compound == nullptr) body.compound = std::make_unique<btCompoundShape>(false);
    const Pose pose = ObjectPose(*body.object);
    for (const ColliderProxy* child : body.children)
        body.compound->addChildShape(Relative(pose, *child), child->shape.shape.get());
    // Bullet treats a mass of 0 as a static body, so the mass is held just above it.
    const float mass = std::max(rigidbody.mass, 1e-4f);
    const btVector3 inertia = Inertia(*body.compound, mass);
    if (body.body == nullptr) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
        body.body = std::make_unique<btRigidBody>(info);
        // Bullet keeps this raw pointer, so the proxy must stay at its address as long as the body
        // uses it.
        body.body->setUserPointer(&body);
        body.body->setUserIndex(kBodyProxy);
        // Stops Bullet from putting a resting body to sleep.
        body.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.body->setCollisionShape(body.compound.get());
        body.body->setMassProps(mass, inertia);
        body.body->updateInertiaTensor();
    }
    ApplyGravity(*body.body, rigidbody.useGravity);
    body.appliedMass = rigidbody.mass;
    body.appliedGravity = rigidbody.useGravity;
    if (body.fresh) {
        body.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.fresh = false;
    }
    body.body->setWorldTransform(ToBullet(pose.position, pose.rotation));
}

void BodySimulation::Place(BodyProxy& body) {
    const Pose pose = ObjectPose(*body.object);
    const btTransform placed = ToBullet(pose.position, pose.rotation);
    body.body->setWorldTransform(placed);
    // Bullet stores this pose apart from the world transform, and it would otherwise stay at the
    // old place.
    body.body->setInterpolationWorldTransform(placed);
    bool moved = false;
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        // Child i of the compound must belong to children[i], as the index is all that links them.
        const btTransform local = Relative(pose, *body.children[i]);
        const int index = static_cast<int>(i);
        if (local == body.compound->getChildTransform(index)) continue;
        // Passing false puts off the bounds, which are then recomputed once after the loop however
        // many children moved.
        body.compound->updateChildTransform(index, local, false);
        moved = true;
    }
    if (moved) body.compound->recalculateLocalAabb();
}

void BodySimulation::ApplyForces(BodyProxy& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    body.stepVelocity = glm::vec3(0.0f);
    if (body.inWorld) {
        btRigidBody& bullet = *body.body;
        // Setting the velocity replaces it while an impulse adds to it, so this must come first: a
        // velocity of 3 and an impulse of 4 on a mass of 2 give 5.
        if (rigidbody.velocityWritten_) bullet.setLinearVelocity(ToBullet(rigidbody.velocity_));
        if (rigidbody.impulse_ != glm::vec3(0.0f)) {
            bullet.applyCentralImpulse(ToBullet(rigidbody.impulse_));
        }
        if (rigidbody.force_ != glm::vec3(0.0f)) {
            bullet.applyCentralForce(ToBullet(rigidbody.force_));
        }
        // Includes the impulse but not the force, which Bullet turns into velocity during the
        // step.
        body.stepVelocity = FromBullet(bullet.getLinearVelocity());
    }
    rigidbody.velocityWritten_ = false;
    rigidbody.impulse_ = glm::vec3(0.0f);
    rigidbody.force_ = glm::vec3(0.0f);
}

void BodySimulation::WriteBack(BodyProxy& body) {
    const btTransform& pose = body.body->getWorldTransform();
    Transform& transform = body.object->transform;
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation(glm::normalize(FromBullet(pose.getRotation())));
    // Leaves velocityWritten_ alone, so the next ApplyForces does not take this copy for a
    // velocity set by the game.
    body.rigidbody->velocity_ = FromBullet(body.body->getLinearVelocity());
}
