#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/LayerMatrix.h"

class Collider;
class FixedJoint;
class GameObject;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

// The enabled colliders and bodies as Bullet sees them. Components register as they are
// enabled; before every step the scene brings Bullet in line with them (who carries which
// collider, kinematic or simulated, shapes, poses), and after it writes the simulated bodies
// back. A change that decides which pairs may touch takes the object out and puts it back, so
// Bullet's pair cache never keeps a pair the rules no longer allow.
class PhysicsScene : public PairFilter {
  public:
    PhysicsScene();
    ~PhysicsScene() override;

    void Add(Collider& collider);
    // The id the collider had in the world (0 when it had none), so its contacts can go too.
    std::uint64_t Remove(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    bool empty() const;

    void Prepare(const std::vector<FixedJoint*>& joints, const LayerMatrix& layers);
    void Step(float seconds);

    const BulletWorld& bullet() const { return bullet_; }
    const LayerMatrix& layers() const { return layers_; }

    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const override;

  private:
    // Takes the removed bodies out of the list, in its order.
    void SetRemovedAside();
    bool UpdateLinks(const std::vector<FixedJoint*>& joints);
    void UpdateBodies(bool& relationsChanged);
    // Also puts every collider on its own Bullet object where its object is.
    void UpdateColliders(bool refilter);
    void RebuildBodies();
    void PlaceBodies();
    void ApplyForces();

    // Where the collider's shape is this step, from its object's world transform.
    static void Locate(ColliderProxy& proxy, const glm::vec3& scale);
    void Attach(ColliderProxy& proxy, BodyProxy* compound);
    void Detach(ColliderProxy& proxy);
    // Out of the world with an empty compound, to be rebuilt before the next step.
    void TakeOut(BodyProxy& body);

    BodyProxy* Find(const Rigidbody* rigidbody) const;
    // The body of the nearest object, from `object` up, that has one.
    BodyProxy* Carrier(const GameObject* object) const;

    BulletWorld bullet_;
    LayerMatrix layers_;
    // In the order they were enabled, which settles Bullet's order of them; a removed collider
    // stays, without its collider, until the next step.
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    bool collidersGone_ = false;
    // In the order they were enabled; a removed body stays until the next step.
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    bool bodiesGone_ = false;
    // Removed bodies, set aside while the colliders they carried let go of them.
    std::vector<std::unique_ptr<BodyProxy>> removedBodies_;
    // The enabled colliders, and the first body added on each object (the others follow it),
    // for the walk up from every collider at every step and for a removal; only looked up,
    // never walked, so the maps' order never shows.
    std::unordered_map<const Collider*, ColliderProxy*> proxyOf_;
    std::unordered_map<const GameObject*, BodyProxy*> bodyOf_;
    // Held body and the body it is held to, one entry per joint that holds.
    std::vector<std::pair<BodyProxy*, BodyProxy*>> links_;
    std::vector<std::pair<BodyProxy*, BodyProxy*>> nextLinks_;
    std::uint64_t nextId_ = 1;
    bool firstPrepare_ = true;
};
