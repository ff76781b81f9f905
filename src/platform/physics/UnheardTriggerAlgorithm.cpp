/*
 * Decides, when Bullet creates the algorithm for a pair, between the wrapped create function and
 * an algorithm without any collision maths. From then on processCollision only makes sure the pair
 * has a manifold and adds no points to it. ownManifold_ records that the manifold was made here,
 * and so whether this object reports and releases it.
 */
#include "platform/physics/UnheardTriggerAlgorithm.h"

#include <new>

#include <btBulletCollisionCommon.h>

#include "platform/physics/ContactRules.h"

UnheardTriggerAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc& heard)
    : heard_(heard) {}

btCollisionAlgorithm* UnheardTriggerAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionObject& a = *body0->getCollisionObject();
    const btCollisionObject& b = *body1->getCollisionObject();
    if (!EitherTrigger(a, b) || HeardPair(a, b)) {
        return heard_.CreateCollisionAlgorithm(info, body0, body1);
    }
    // Bullet frees algorithms through the dispatcher, so the memory has to come from there too and
    // the object is constructed in place.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(UnheardTriggerAlgorithm));
    return new (memory) UnheardTriggerAlgorithm(info);
}

UnheardTriggerAlgorithm::UnheardTriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
    : btCollisionAlgorithm(info), manifold_(info.m_manifold) {}

UnheardTriggerAlgorithm::~UnheardTriggerAlgorithm() {
    // A manifold handed in through the construction info belongs to its giver.
    if (ownManifold_) m_dispatcher->releaseManifold(manifold_);
}

void UnheardTriggerAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo&, btManifoldResult*) {
    // Bullet's convex algorithm makes its manifold at the pair's first test.
    if (manifold_ != nullptr) return;
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
}

void UnheardTriggerAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (ownManifold_) manifolds.push_back(manifold_);
}
