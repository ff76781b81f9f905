#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

// A convex shape against the track's triangle mesh when either side is a trigger. A trigger
// only asks whether the pair touches, so each triangle near the shape gets one plain distance
// query (no extra points from perturbed copies, no search for the depth of a deep overlap),
// and the triangles after the first one found touching are not tested at all. The manifold
// keeps Bullet's rules of which points live on from step to step, so a pair starts and stops
// touching when it did with the full contact maths. A pair that no component of either side
// hears is not tested at all; it keeps its empty manifold, so that Bullet's order of the others,
// which its solver follows, stays as it was.
class TriggerMeshAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    // Picks this algorithm for trigger pairs and Bullet's own convex-against-mesh one for the
    // rest; `swapped` when the mesh is the first object of the pair.
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        explicit CreateFunc(bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped);
    ~TriggerMeshAlgorithm() override;
    TriggerMeshAlgorithm(const TriggerMeshAlgorithm&) = delete;
    TriggerMeshAlgorithm& operator=(const TriggerMeshAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

  private:
    btPersistentManifold* manifold_;
    bool swapped_;
    // Settled for the pair's life: whatever decides it takes the colliders out of the world.
    bool heard_;
};
