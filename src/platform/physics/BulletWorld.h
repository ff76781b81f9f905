#pragma once

#include <memory>

class btCollisionObject;
class btPersistentManifold;
class btRigidBody;

// Decides, when two Bullet objects' bounds first overlap, whether they may touch at all.
class PairFilter {
  public:
    virtual ~PairFilter() = default;
    virtual bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const = 0;
};

// Bullet's dynamics world, stepped one fixed step at a time. Which pairs are tested is all up
// to the filter: Bullet's own static/kinematic masks would drop kinematic-against-static pairs,
// which our triggers need.
class BulletWorld {
  public:
    explicit BulletWorld(const PairFilter& filter);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    void Add(btRigidBody& body);
    void Remove(btRigidBody& body);

    // One step of `seconds`, no substeps.
    void Step(float seconds);
    // From now on, every world of the process adds the time of its steps to SteppingSeconds
    // (the benchmarks weigh the step against the whole frame with it).
    static void TimeSteps();
    static double SteppingSeconds();

    // The contact manifolds of the pairs tested in the last step.
    int ManifoldCount() const;
    const btPersistentManifold& Manifold(int index) const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
