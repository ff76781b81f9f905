/*
 * Keeps the body registered with the physics world while it is enabled, and sums the pushes it
 * gets until a step uses them.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/physics/PhysicsWorld.h"

#include "platform/scene/SceneServices.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

void Rigidbody::OnEnable() {
    gameObject().engine().physics().Add(*this);
    registered_ = true;
}

void Rigidbody::OnDisable() {
    registered_ = false;
    gameObject().engine().physics().Remove(*this);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Turned at the time of the call, so pushes made under different rotations add up in one
    // frame: after a quarter turn about y, (0, 0, 1) is summed as (1, 0, 0).
    const glm::vec3 world = transform().rotation() * force;
    if (mode == ForceMode::Impulse) {
        impulse_ += world;
    } else {
        force_ += world;
    }
}

namespace {

const bool registeredRigidbody = RegisterComponent<Rigidbody>("Rigidbody", [](auto& type) {
    type.Optional("mass", &Rigidbody::mass).Positive();
    type.Optional("isKinematic", &Rigidbody::isKinematic);
    type.Optional("useGravity", &Rigidbody::useGravity);
});

}  // namespace
