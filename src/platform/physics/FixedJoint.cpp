/*
 * Keeps an object's rigid body at a fixed pose relative to another body. Capture stores that pose
 * in the other body's frame, and Place turns it back into a world pose from wherever that body is
 * now. captured_ remembers which body the stored pose belongs to, and a mismatch with
 * connectedBody calls for a new capture.
 */
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/TypeBuilder.h"

void FixedJoint::OnEnable() {
    gameObject().engine().physics().Add(*this);
    registered_ = true;
    // The captured pose outlives a disable, so enabling again with the same connection restores
    // the old pose instead of taking a new one.
    if (connectedBody.get() != captured_.get()) Capture();
}

void FixedJoint::OnDisable() {
    registered_ = false;
    gameObject().engine().physics().Remove(*this);
}

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    if (body != nullptr) {
        Capture();
    } else {
        Release();
    }
}

Rigidbody* FixedJoint::heldBody() const {
    Rigidbody* anchor = captured_.get();
    // A connection written into the field holds nothing until Place has captured it, since the
    // stored pose belongs to another body.
    if (anchor == nullptr || anchor != connectedBody.get() || !isActiveAndEnabled()) return nullptr;
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    if (own == nullptr || own == anchor || !own->isActiveAndEnabled()) return nullptr;
    if (!anchor->isActiveAndEnabled()) return nullptr;
    return own;
}

void FixedJoint::Capture() {
    captured_ = connectedBody;
    if (captured_.get() == nullptr) return;
    const Transform& anchor = captured_->transform();
    const glm::quat unturn = glm::inverse(anchor.rotation());
    // With an unrotated anchor at (1, 0, 0) and this object at (1, 2, 0), the offset is (0, 2, 0).
    offset_ = unturn * (transform().position() - anchor.position());
    turn_ = glm::normalize(unturn * transform().rotation());
}

void FixedJoint::Release() {
    captured_ = nullptr;
}

void FixedJoint::Place() {
    if (connectedBody.get() != captured_.get()) {
        if (connectedBody.get() != nullptr) {
            Capture();
        } else {
            Release();
        }
    }
    if (heldBody() != nullptr) {
        const Transform& anchor = captured_->transform();
        const glm::quat rotation = anchor.rotation();
        transform().SetPosition(anchor.position() + rotation * offset_);
        transform().SetRotation(rotation * turn_);
    }
}

namespace {

const bool registeredFixedJoint = RegisterComponent<FixedJoint>(
    "FixedJoint", [](auto& type) { type.Optional("connectedBody", &FixedJoint::connectedBody); });

}  // namespace
