/*
 * Mirrors the enabled colliders and rigid bodies into a Bullet world and steps it. Add and Remove
 * mostly keep the books; Prepare then compares each proxy with its component and takes out,
 * rebuilds or moves what differs, and Step simulates and writes the results back. Prepare has to
 * run before Step, as it is what puts new proxies into Bullet. Removed proxies stay allocated
 * until the next Prepare, because others may still point at them.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodySimulation.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactRules.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace {

// A collider's own object yields that collider; a simulated body yields the children of its
// compound.
template <typename Visit>
void ForEachCollider(const btCollisionObject& object, Visit visit) {
    if (object.getUserIndex() == kColliderProxy) {
        visit(*static_cast<const ColliderProxy*>(object.getUserPointer()));
        return;
    }
    for (const ColliderProxy* child :
         static_cast<const BodyProxy*>(object.getUserPointer())->children)
        visit(*child);
}

}  // namespace

PhysicsScene::PhysicsScene() : bullet_(*this) {}

// Bullet holds raw pointers to what the proxies own, so all of it leaves the world before the
// proxies are freed. Detach may take a body out a second time, which is harmless because TakeOut
// checks inWorld.
PhysicsScene::~PhysicsScene() {
    for (auto& body : bodies_)
        TakeOut(*body);
    for (auto& proxy : colliders_)
        Detach(*proxy);
}

bool PhysicsScene::empty() const {
    return proxyOf_.empty() && bodyOf_.empty();
}

void PhysicsScene::Add(Collider& collider) {
    colliders_.push_back(std::make_unique<ColliderProxy>(collider, nextId_++));
    proxyOf_.emplace(&collider, colliders_.back().get());
}

// Returns the id the collider had while it was enabled, or 0 when it is not in the scene.
std::uint64_t PhysicsScene::Remove(Collider& collider) {
    const auto entry = proxyOf_.find(&collider);
    if (entry == proxyOf_.end()) return 0;
    ColliderProxy& proxy = *entry->second;
    proxyOf_.erase(entry);
    // Bullet lets go at once, while the proxy itself stays in colliders_, so its id can still be
    // read below.
    Detach(proxy);
    // Out of the list at the next step, in one pass for all that went.
    proxy.collider = nullptr;
    collidersGone_ = true;
    return proxy.id;
}

void PhysicsScene::Add(Rigidbody& rigidbody) {
    bodies_.push_back(std::make_unique<BodyProxy>(rigidbody));
    BodyProxy* body = bodies_.back().get();
    // The map keeps the first body added on an object, and that one carries the object's
    // colliders; later bodies queue behind it through nextOnObject.
    const auto [entry, first] = bodyOf_.emplace(&rigidbody.gameObject(), body);
    if (first) return;
    BodyProxy* last = entry->second;
    while (last->nextOnObject != nullptr)
        last = last->nextOnObject;
    last->nextOnObject = body;
}

void PhysicsScene::Remove(Rigidbody& rigidbody) {
    BodyProxy* gone = Find(&rigidbody);
    if (gone == nullptr) return;
    TakeOut(*gone);
    // Its family forgets it now; what else points at it lets go at the next step (its colliders
    // go back to the world on their own), and only then is it freed.
    for (const auto& [held, anchor] : links_) {
        // Picks the opposite end of a link that involves the removed body, or null when the link
        // does not concern it.
        BodyProxy* other = held == gone ? anchor : anchor == gone ? held : nullptr;
        if (other == nullptr) continue;
        auto& joined = other->joined;
        joined.erase(std::remove(joined.begin(), joined.end(), gone), joined.end());
    }
    links_.erase(
        std::remove_if(links_.begin(), links_.end(),
                       [&](const auto& link) { return link.first == gone || link.second == gone; }),
        links_.end());
    // A second body on the same object carries its colliders from now on.
    const auto entry = bodyOf_.find(gone->object);
    if (entry->second == gone) {
        if (gone->nextOnObject != nullptr) {
            entry->second = gone->nextOnObject;
        } else {
            bodyOf_.erase(entry);
        }
    } else {
        BodyProxy* before = entry->second;
        // With A, B and C on one object, removing B stops here at A, which is then linked to C.
        while (before->nextOnObject != gone)
            before = before->nextOnObject;
        before->nextOnObject = gone->nextOnObject;
    }
    // Out of the list at the next step, in one pass for all that went.
    gone->removed = true;
    bodiesGone_ = true;
}

BodyProxy* PhysicsScene::Find(const Rigidbody* rigidbody) const {
    if (rigidbody == nullptr) return nullptr;
    const auto entry = bodyOf_.find(&rigidbody->gameObject());
    if (entry == bodyOf_.end()) return nullptr;
    BodyProxy* body = entry->second;
    while (body != nullptr && body->rigidbody != rigidbody)
        body = body->nextOnObject;
    return body;
}

// The search begins at the given object itself, so a caller that wants the enclosing body passes
// the parent.
BodyProxy* PhysicsScene::Carrier(const GameObject* object) const {
    for (; object != nullptr; object = object->parent()) {
        const auto entry = bodyOf_.find(object);
        if (entry != bodyOf_.end()) return entry->second;
    }
    return nullptr;
}

// One permitted pair is enough to let two objects through. A compound can therefore also yield
// contacts for children that may not touch, which is why ContactCollector classifies each pair
// again.
bool PhysicsScene::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    bool may = false;
    ForEachCollider(a, [&](const ColliderProxy& first) {
        ForEachCollider(b, [&](const ColliderProxy& second) {
            may = may || Classify(first, second, layers_) != ContactKind::None;
        });
    });
    return may;
}

void PhysicsScene::Prepare(const std::vector<FixedJoint*>& joints, const LayerMatrix& layers) {
    // Whether a pair may touch is decided when Bullet makes the pair, so a changed matrix means
    // adding all colliders anew.
    bool refilter = firstPrepare_ || !(layers == layers_);
    layers_ = layers;
    firstPrepare_ = false;
    if (bodiesGone_) SetRemovedAside();
    // UpdateLinks stands first in the expression so that it runs even when refilter is already
    // true.
    refilter = UpdateLinks(joints) || refilter;
    UpdateBodies(refilter);
    UpdateColliders(refilter);
    // Only now can removed bodies be freed: UpdateBodies reads the removed flag through outer, and
    // UpdateColliders reads it through body and detaches from compoundOf.
    removedBodies_.clear();
    RebuildBodies();
    PlaceBodies();
    ApplyForces();
}

// Compacts the list in place and keeps its order: from A, B (removed), C, B moves to
// removedBodies_, C takes the second slot and the emptied third is erased.
void PhysicsScene::SetRemovedAside() {
    auto kept = bodies_.begin();
    for (auto& body : bodies_) {
        if (body->removed) {
            removedBodies_.push_back(std::move(body));
        } else {
            if (&*kept != &body) *kept = std::move(body);
            ++kept;
        }
    }
    bodies_.erase(kept, bodies_.end());
    bodiesGone_ = false;
}

bool PhysicsScene::UpdateLinks(const std::vector<FixedJoint*>& joints) {
    nextLinks_.clear();
    for (FixedJoint* joint : joints) {
        BodyProxy* held = Find(joint->heldBody());
        BodyProxy* anchor = held != nullptr ? Find(joint->connectedBody.get()) : nullptr;
        // A link needs a proxy at both ends; a joint that holds nothing, or whose anchor is not in
        // the scene, adds none.
        if (anchor != nullptr) nextLinks_.emplace_back(held, anchor);
    }
    if (nextLinks_ == links_) return false;
    links_.swap(nextLinks_);
    // The joined lists are rebuilt from nothing when the links change, so no stale partner
    // survives; returning true makes the colliders refilter.
    for (auto& body : bodies_)
        body->joined.clear();
    for (auto& [held, anchor] : links_) {
        held->joined.push_back(anchor);
        anchor->joined.push_back(held);
    }
    return true;
}

void PhysicsScene::UpdateBodies(bool& relationsChanged) {
    for (auto& proxy : bodies_) {
        BodyProxy& body = *proxy;
        Rigidbody& rigidbody = *body.rigidbody;
        BodyProxy* outer = Carrier(body.object->parent());
        if (outer != body.outer) {
            // A removed body was out of the family already.
            if (outer != nullptr || body.outer == nullptr || !body.outer->removed) {
                relationsChanged = true;
            }
            body.outer = outer;
        }
        // The first body of a link is the one held. It may still be dynamic, so its colliders
        // report collisions although Bullet does not move it.
        const bool held = std::any_of(links_.begin(), links_.end(),
                                      [&](const auto& link) { return link.first == &body; });
        const bool dynamic = !rigidbody.isKinematic;
        const bool simulated = dynamic && !held;
        if (dynamic != body.dynamic) {
            body.dynamic = dynamic;
            TakeOut(body);
        }
        if (simulated != body.simulated) {
            body.simulated = simulated;
            TakeOut(body);
            // Physics starts a body at rest unless it was just given a velocity; a body it
            // stops moving stands still.
            if (!simulated || !rigidbody.velocityWritten_) rigidbody.velocity_ = glm::vec3(0.0f);
            if (simulated) rigidbody.velocityWritten_ = true;
            body.fresh = true;
        }
        if (simulated &&
            (rigidbody.mass != body.appliedMass || rigidbody.useGravity != body.appliedGravity)) {
            // TakeOut marks the body for rebuild, and RebuildBodies then puts it back with the new
            // settings.
            TakeOut(body);
        }
    }
}

void PhysicsScene::UpdateColliders(bool refilter) {
    if (collidersGone_) {
        colliders_.erase(
            std::remove_if(colliders_.begin(), colliders_.end(),
                           [](const auto& proxy) { return proxy->collider == nullptr; }),
            colliders_.end());
        collidersGone_ = false;
    }
    for (auto& owned : colliders_) {
        ColliderProxy& proxy = *owned;
        Collider& collider = *proxy.collider;
        const GameObject& object = collider.gameObject();
        const glm::vec3 scale = object.transform.lossyScale();
        const glm::vec3 wasAt = proxy.position;
        const glm::quat wasTurned = proxy.rotation;
        Locate(proxy, scale);
        bool place = proxy.position != wasAt || proxy.rotation != wasTurned;
        // A collider on its body's own object is carried by that body for as long as the body
        // is enabled. One that a removed body carried goes back to the world, carried by
        // whatever carries it now: its old body differs, so it is added anew.
        BodyProxy* body = nullptr;
        // A collider that ignores its object's transform gets no body, even beneath a rigid body,
        // and so becomes a static object.
        if (collider.followsObject()) {
            const BodyProxy* was = proxy.body;
            body = was != nullptr && !was->removed && was->object == &object ? proxy.body
                                                                             : Carrier(&object);
        }
        const ColliderShape shape = collider.Shape(scale);
        const bool reshape = proxy.shape.shape == nullptr || !(shape == proxy.shape.builtFrom);
        const bool trigger = collider.isTrigger;
        const bool dynamic = body != nullptr && body->dynamic;
        // Triggers stay out of the compound and keep an object of their own, as do the colliders
        // of kinematic or held bodies.
        BodyProxy* compound = body != nullptr && body->simulated && !trigger ? body : nullptr;
        // Tells whether the collider already sits where it belongs: in the right compound, or in
        // the world on its own object.
        const bool placed = compound != nullptr ? proxy.compoundOf == compound
                                                : proxy.compoundOf == nullptr && proxy.inWorld;
        // Whether a pair against the track is heard is settled when the pair is made; what
        // could change it makes the pairs anew. Compound children are always tested.
        const std::size_t listeners = ListenerCount(object, body);
        const bool rehear =
            compound == nullptr && (listeners != proxy.listeners || object.tag != proxy.tag);
        // Any of these differences takes the collider out and adds it again, so that Bullet
        // decides its pairs afresh. Plain movement does not come here; it only updates the
        // transform below.
        if (refilter || proxy.readd || reshape || !placed || body != proxy.body ||
            object.layer != proxy.layer || trigger != proxy.trigger ||
            dynamic != proxy.bodyDynamic || rehear) {
            // Must come before BuildShape, since the world or a compound may still refer to the
            // old shape.
            Detach(proxy);
            proxy.body = body;
            proxy.layer = object.layer;
            proxy.tag = object.tag;
            proxy.listeners = listeners;
            proxy.trigger = trigger;
            proxy.bodyDynamic = dynamic;
            proxy.readd = false;
            if (reshape) BuildShape(proxy.shape, shape);
            Attach(proxy, compound);
            place = true;
        }
        // Compound children have inWorld false, so this moves just the colliders that have their
        // own object in the world.
        if (proxy.inWorld && place) {
            proxy.object->setWorldTransform(ToBullet(proxy.position, proxy.rotation));
        }
    }
}

void PhysicsScene::Locate(ColliderProxy& proxy, const glm::vec3& scale) {
    const Collider& collider = *proxy.collider;
    if (!collider.followsObject()) {
        proxy.position = glm::vec3(0.0f);
        proxy.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The object's matrix without building it: no shear, so the centre scales, then turns.
    const Transform& transform = collider.gameObject().transform;
    proxy.rotation = transform.rotation();
    // With the object at (10, 0, 0), scale 2 and centre (0, 1, 0), an unturned object gives (10,
    // 2, 0); a quarter turn about Z gives (8, 0, 0).
    proxy.position = transform.position() + proxy.rotation * (scale * collider.center);
}

void PhysicsScene::Attach(ColliderProxy& proxy, BodyProxy* compound) {
    if (compound != nullptr) {
        // Taking the body out forces a rebuild, in which RebuildBodies finds this collider through
        // compoundOf.
        TakeOut(*compound);
        proxy.compoundOf = compound;
        return;
    }
    // The Bullet object is made once and reused on later attaches. Its user pointer stays valid
    // because colliders_ owns the proxies through pointers, so growing the list does not move
    // them.
    if (proxy.object == nullptr) {
        proxy.object = std::make_unique<btCollisionObject>();
        proxy.object->setUserPointer(&proxy);
        proxy.object->setUserIndex(kColliderProxy);
        proxy.object->setActivationState(DISABLE_DEACTIVATION);
    }
    int flags = proxy.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    proxy.object->setCollisionFlags(flags);
    proxy.object->setCollisionShape(proxy.shape.shape.get());
    bullet_.Add(*proxy.object);
    proxy.inWorld = true;
}

// Undoes either way of being attached and does nothing to a proxy that is already detached.
void PhysicsScene::Detach(ColliderProxy& proxy) {
    if (proxy.compoundOf != nullptr) {
        TakeOut(*proxy.compoundOf);
        proxy.compoundOf = nullptr;
    }
    if (proxy.inWorld) {
        bullet_.Remove(*proxy.object);
        proxy.inWorld = false;
    }
}

// Empties the compound but leaves compoundOf set on its colliders, so RebuildBodies can gather
// them again. Calling it twice is harmless.
void PhysicsScene::TakeOut(BodyProxy& body) {
    body.rebuild = true;
    if (body.inWorld) {
        bullet_.Remove(*body.body);
        body.inWorld = false;
    }
    if (body.compound != nullptr) {
        // Counting down keeps the index valid while the compound shrinks.
        for (int i = body.compound->getNumChildShapes() - 1; i >= 0; --i)
            body.compound->removeChildShapeByIndex(i);
    }
    body.children.clear();
}

void PhysicsScene::RebuildBodies() {
    for (auto& body : bodies_) {
        if (!body->rebuild) continue;
        body->rebuild = false;
        // Kinematic and held bodies drop their rebuild mark without entering Bullet;
        // UpdateColliders has placed their colliders as separate objects.
        if (!body->simulated) continue;
        for (auto& proxy : colliders_) {
            // The position in children is the child index ContactCollector looks up, so the list
            // is filled before the compound is built from it.
            if (proxy->compoundOf == body.get()) body->children.push_back(proxy.get());
        }
        BodySimulation::Rebuild(*body);
        bullet_.Add(*body->body);
        body->inWorld = true;
    }
}

void PhysicsScene::PlaceBodies() {
    for (auto& body : bodies_) {
        if (body->inWorld) BodySimulation::Place(*body);
    }
}

void PhysicsScene::ApplyForces() {
    for (auto& body : bodies_)
        BodySimulation::ApplyForces(*body);
}

void PhysicsScene::Step(float seconds) {
    bullet_.Step(seconds);
    for (auto& body : bodies_) {
        // Bodies outside the Bullet world were not simulated, so there is no result to write to
        // their objects.
        if (body->inWorld) BodySimulation::WriteBack(*body);
    }
}
