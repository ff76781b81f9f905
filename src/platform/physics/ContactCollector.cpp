/*
 * Turns the contact points Bullet holds after a step into one enter per collider pair that has
 * just begun to touch. Gather flattens the manifolds into points sorted by pair, then Collect
 * walks them group by group and compares each pair with those that touched at the previous call.
 * That memory lives in touching_, so Collect should run once per step.
 */
#include "platform/physics/ContactCollector.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/scene/GameObject.h"

namespace {

// The child index counts into a body's compound. When it is out of range, a lone child is still
// unambiguous; with several children the result is null and Gather drops the point.
const ColliderProxy* Resolve(const btCollisionObject& object, int child) {
    if (object.getUserIndex() == kColliderProxy) {
        return static_cast<const ColliderProxy*>(object.getUserPointer());
    }
    const auto& children = static_cast<const BodyProxy*>(object.getUserPointer())->children;
    if (child >= 0 && child < static_cast<int>(children.size())) return children[child];
    return children.size() == 1 ? children.front() : nullptr;
}

ContactSide SideOf(const ColliderProxy& proxy) {
    ContactSide side;
    side.collider = proxy.collider;
    side.id = proxy.id;
    if (proxy.body != nullptr) {
        side.velocity = proxy.body->stepVelocity;
        // Left null when the body sits on the collider's own object, so delivery does not queue
        // that object twice.
        if (proxy.body->object != &proxy.collider->gameObject()) {
            side.bodyObject = proxy.body->object;
        }
    }
    return side;
}

}  // namespace

void ContactCollector::Gather(const BulletWorld& bullet) {
    points_.clear();
    for (int m = 0; m < bullet.ManifoldCount(); ++m) {
        const btPersistentManifold& manifold = bullet.Manifold(m);
        const btCollisionObject& body0 = *manifold.getBody0();
        const btCollisionObject& body1 = *manifold.getBody1();
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            const ColliderProxy* a = Resolve(body0, point.m_index0);
            const ColliderProxy* b = Resolve(body1, point.m_index1);
            if (a == nullptr || b == nullptr || a == b) continue;
            // Lower id first, so a pair has the same key whichever way round Bullet reports it.
            if (a->id > b->id) std::swap(a, b);
            const glm::vec3 where = (FromBullet(point.getPositionWorldOnA()) +
                                     FromBullet(point.getPositionWorldOnB())) *
                                    0.5f;
            points_.push_back({a->id, b->id, a, b, point.getDistance(), where});
        }
    }
    // Grouping by pair and then by distance puts the deepest point, the one with the smallest
    // distance, at the head of its group.
    std::sort(points_.begin(), points_.end(), [](const Point& x, const Point& y) {
        if (x.low != y.low) return x.low < y.low;
        if (x.high != y.high) return x.high < y.high;
        return x.distance < y.distance;
    });
}

void ContactCollector::Collect(const BulletWorld& bullet, const LayerMatrix& layers,
                               std::vector<ContactEnter>& enters) {
    enters.clear();
    Gather(bullet);
    next_.clear();
    for (std::size_t i = 0; i < points_.size();) {
        const Point& deepest = points_[i];
        std::size_t end = i + 1;
        while (end < points_.size() && points_[end].low == deepest.low &&
               points_[end].high == deepest.high) {
            ++end;
        }
        i = end;
        const ColliderProxy& a = *deepest.lowProxy;
        const ColliderProxy& b = *deepest.highProxy;
        const ContactKind kind = Classify(a, b, layers);
        if (kind == ContactKind::None) continue;
        const Key key(deepest.low, deepest.high);
        // The binary search relies on touching_ being sorted; next_ is filled in the order of
        // points_, so it is sorted when the two swap.
        const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
        // The distance matters only for a new pair. At 0.015 a new pair is skipped, at 0.005 it
        // enters, and back at 0.015 it still counts as touching, so jitter causes no second enter.
        if (!was && deepest.distance > kTouchDistance) continue;
        next_.push_back(key);
        if (!was) enters.push_back({kind, SideOf(a), SideOf(b), deepest.where});
    }
    touching_.swap(next_);
}

void ContactCollector::Forget(std::uint64_t id) {
    touching_.erase(
        std::remove_if(touching_.begin(), touching_.end(),
                       [&](const Key& key) { return key.first == id || key.second == id; }),
        touching_.end());
}

void ContactCollector::Clear() {
    touching_.clear();
    next_.clear();
    points_.clear();
}
