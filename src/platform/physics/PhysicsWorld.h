#pragma once

#include <memory>
#include <vector>

#include "platform/physics/LayerMatrix.h"

class Collider;
class ContactCollector;
class ContactDelivery;
class FixedJoint;
class PhysicsScene;
class Rigidbody;
struct ContactEnter;

// The physics of the scene (Bullet underneath). FixedStep runs after FixedUpdate in every
// fixed step: joints re-place their bodies, every collider is moved to its object's world
// transform, the world steps 0.02 s, dynamic bodies write back, then the enters of the step
// are delivered. Nothing a callback does reaches the world before the next step.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep();
    // Scene load: the old scene's colliders are gone by now; the layer matrix goes back to
    // every pair on.
    void Clear();

    const LayerMatrix& layers() const { return layers_; }
    // The level's "layerMatrix"; also takes effect on colliders already in the world.
    void SetLayers(const LayerMatrix& layers) { layers_ = layers; }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class FixedJoint;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void Add(FixedJoint& joint);
    void Remove(FixedJoint& joint);
    PhysicsScene& scene();

    LayerMatrix layers_;
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<ContactCollector> collector_;
    std::unique_ptr<ContactDelivery> delivery_;
    std::vector<ContactEnter> enters_;
    std::vector<FixedJoint*> joints_;
};
