/*
 * Decides which collider pairs may report contact and whether any component would react to it.
 * Classify combines the trigger and body flags, the layer matrix and the body families. The
 * listener functions look at the components on the collider's object and on the object of the body
 * carrying it. The answers come from fields cached in the proxies, so those must be up to date
 * first.
 */
#include "platform/physics/ContactRules.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/scene/GameObject.h"

// Walks outward from both bodies and compares each enclosing pair. Two bodies nested side by side
// in a third are family too, because both walks reach that third body.
bool SameFamily(const BodyProxy& a, const BodyProxy& b) {
    for (const BodyProxy* x = &a; x != nullptr; x = x->outer) {
        for (const BodyProxy* y = &b; y != nullptr; y = y->outer) {
            if (x == y) return true;
            // A joint is listed on both of its bodies, so searching one side's list is enough.
            if (std::find(x->joined.begin(), x->joined.end(), y) != x->joined.end()) return true;
        }
    }
    return false;
}

namespace {

bool AnyHears(const GameObject& object, const ColliderProxy& other) {
    for (const auto& component : object.components()) {
        if (component->HearsTrigger(other.layer, other.tag)) return true;
    }
    return false;
}

// The components of the collider's object and, when another object's body carries it, of that
// object.
bool Hears(const ColliderProxy& listener, const ColliderProxy& other) {
    const GameObject& object = listener.collider->gameObject();
    if (AnyHears(object, other)) return true;
    const BodyProxy* body = listener.body;
    return body != nullptr && body->object != &object && AnyHears(*body->object, other);
}

}  // namespace

bool Heard(const ColliderProxy& a, const ColliderProxy& b) {
    return Hears(a, b) || Hears(b, a);
}

bool HeardPair(const btCollisionObject& a, const btCollisionObject& b) {
    if (a.getUserIndex() != kColliderProxy || b.getUserIndex() != kColliderProxy) return true;
    return Heard(*static_cast<const ColliderProxy*>(a.getUserPointer()),
                 *static_cast<const ColliderProxy*>(b.getUserPointer()));
}

bool EitherTrigger(const btCollisionObject& a, const btCollisionObject& b) {
    // Triggers carry the no-contact-response flag, which PhysicsScene sets when it attaches them.
    return !a.hasContactResponse() || !b.hasContactResponse();
}

std::size_t ListenerCount(const GameObject& object, const BodyProxy* body) {
    const bool carried = body != nullptr && body->object != &object;
    return object.components().size() + (carried ? body->object->components().size() : 0);
}

ContactKind Classify(const ColliderProxy& a, const ColliderProxy& b, const LayerMatrix& layers) {
    // Cheapest tests first: the broadphase asks this for every overlap of moving bounds.
    ContactKind kind = ContactKind::None;
    if (a.trigger || b.trigger) {
        // Two bodiless colliders report nothing, even if one is a trigger; a solid kinematic body
        // against a static wall reports nothing either.
        if (a.body != nullptr || b.body != nullptr) kind = ContactKind::Trigger;
    } else if (a.bodyDynamic || b.bodyDynamic) {
        kind = ContactKind::Collision;
    }
    if (kind == ContactKind::None || !layers.Collide(a.layer, b.layer)) return ContactKind::None;
    if (a.body != nullptr && b.body != nullptr && SameFamily(*a.body, *b.body)) {
        return ContactKind::None;
    }
    return kind;
}
