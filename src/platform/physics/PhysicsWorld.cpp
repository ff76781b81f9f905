/*
 * Drives each fixed step by chaining the scene, the contact collector and the delivery, with
 * enters_ carrying the step's new contacts between the last two. Colliders and bodies go straight
 * to the scene, which the first of them creates, while joints are only listed here and handed over
 * at every step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/ContactCollector.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Time.h"

PhysicsWorld::PhysicsWorld()
    : collector_(std::make_unique<ContactCollector>()),
      delivery_(std::make_unique<ContactDelivery>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsScene& PhysicsWorld::scene() {
    // Bullet's pools are large; a game without physics never makes them.
    if (scene_ == nullptr) scene_ = std::make_unique<PhysicsScene>();
    return *scene_;
}

void PhysicsWorld::FixedStep() {
    if (scene_ == nullptr || scene_->empty()) return;
    // Joints go first because Prepare reads the objects' poses: a held body must already be where
    // its joint puts it.
    for (FixedJoint* joint : joints_)
        joint->Place();
    scene_->Prepare(joints_, layers_);
    scene_->Step(Time::fixedDeltaTime);
    collector_->Collect(scene_->bullet(), layers_, enters_);
    if (!enters_.empty()) delivery_->Deliver(enters_);
}

void PhysicsWorld::Clear() {
    layers_ = LayerMatrix();
    joints_.clear();
    scene_.reset();
    collector_->Clear();
    enters_.clear();
}

void PhysicsWorld::Add(Collider& collider) {
    scene().Add(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // Tested here rather than through scene(), which would build a whole world just to remove
    // something from it, for instance after Clear.
    if (scene_ == nullptr) return;
    collector_->Forget(scene_->Remove(collider));
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    scene().Add(rigidbody);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (scene_ != nullptr) scene_->Remove(rigidbody);
}

void PhysicsWorld::Add(FixedJoint& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::Remove(FixedJoint& joint) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}
