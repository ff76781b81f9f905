#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

#include "platform/scene/SceneServices.h"

void Collider::OnEnable() {
    gameObject().engine().physics().Add(*this);
    registered_ = true;
}

void Collider::OnDisable() {
    registered_ = false;
    gameObject().engine().physics().Remove(*this);
}

Collider::~Collider() {
    // Objects are disabled before they are freed; this only guards a collider freed some other
    // way from leaving a dangling entry in the world.
    if (registered_) gameObject().engine().physics().Remove(*this);
}
