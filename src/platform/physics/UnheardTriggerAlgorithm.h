#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

// Two convex shapes that Bullet tests with its general convex algorithm, when either is a
// trigger and no component of either side hears the pair: a crowd walks through the cannon balls
// without anybody reacting. The pair is not tested at all. It still gets its empty manifold at
// the step Bullet's algorithm would make one, so that Bullet's order of the other manifolds,
// which its solver follows, stays as it was.
class UnheardTriggerAlgorithm : public btCollisionAlgorithm {
  public:
    // Picks this algorithm for unheard trigger pairs and `heard` for the rest.
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        explicit CreateFunc(btCollisionAlgorithmCreateFunc& heard);
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc& heard() const { return heard_; }

      private:
        btCollisionAlgorithmCreateFunc& heard_;
    };

    explicit UnheardTriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info);
    ~UnheardTriggerAlgorithm() override;
    UnheardTriggerAlgorithm(const UnheardTriggerAlgorithm&) = delete;
    UnheardTriggerAlgorithm& operator=(const UnheardTriggerAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

  private:
    // Shared with the pair of a compound's child unless it is its own.
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
};
