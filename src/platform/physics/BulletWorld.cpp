#include "platform/physics/BulletWorld.h"

#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/TriggerMeshAlgorithm.h"

namespace {

constexpr float kGravity = -9.81f;

std::chrono::steady_clock::duration stepping{};

}  // namespace

// The parts' own types live in Parts rather than in the anonymous namespace, so that Parts does
// not use a type of a narrower linkage when this file is compiled in a batch with others.
struct BulletWorld::Parts {
    class FilterCallback : public btOverlapFilterCallback {
      public:
        explicit FilterCallback(const PairFilter& filter) : filter_(filter) {}

        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return filter_.MayTouch(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                    *static_cast<const btCollisionObject*>(b->m_clientObject));
        }

      private:
        const PairFilter& filter_;
    };

    explicit Parts(const PairFilter& filter)
        : callback(filter),
          convexFirst(false),
          meshFirst(true),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        // Several contact points per step between convex shapes and against the track's
        // triangles, so a body lands on a face rather than tipping on its first point.
        configuration.setConvexConvexMultipointIterations(3, 3);
        world.getPairCache()->setOverlapFilterCallback(&callback);
        for (const int convex :
             {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
            dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                                   &convexFirst);
            dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex,
                                                   &meshFirst);
        }
    }

    // Declared first so that it outlives the world that points at it.
    FilterCallback callback;
    // Trigger pairs against the track's mesh; the dispatcher holds on to these.
    TriggerMeshAlgorithm::CreateFunc convexFirst;
    TriggerMeshAlgorithm::CreateFunc meshFirst;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

BulletWorld::BulletWorld(const PairFilter& filter) : parts_(std::make_unique<Parts>(filter)) {}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Add(btCollisionObject& object) {
    parts_->world.addCollisionObject(&object);
}

void BulletWorld::Remove(btCollisionObject& object) {
    parts_->world.removeCollisionObject(&object);
}

void BulletWorld::Add(btRigidBody& body) {
    parts_->world.addRigidBody(&body);
}

void BulletWorld::Remove(btRigidBody& body) {
    parts_->world.removeRigidBody(&body);
}

void BulletWorld::Step(float seconds) {
    const auto started = std::chrono::steady_clock::now();
    parts_->world.stepSimulation(seconds, 0, seconds);
    stepping += std::chrono::steady_clock::now() - started;
}

double BulletWorld::SteppingSeconds() {
    return std::chrono::duration<double>(stepping).count();
}

int BulletWorld::ManifoldCount() const {
    return parts_->dispatcher.getNumManifolds();
}

const btPersistentManifold& BulletWorld::Manifold(int index) const {
    return *parts_->dispatcher.getManifoldByIndexInternal(index);
}
