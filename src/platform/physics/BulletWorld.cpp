#include "platform/physics/BulletWorld.h"

#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/TriggerMeshAlgorithm.h"
#include "platform/physics/UnheardTriggerAlgorithm.h"

namespace {

constexpr float kGravity = -9.81f;

// Timing the steps costs two clock reads a step, a call out of the sandbox on the web: only the
// benchmarks that weigh the step against the frame ask for it.
bool timingSteps = false;
std::chrono::steady_clock::duration stepping{};

// Bullet clears its pools of contact manifolds and pair algorithms whole when a world is made,
// 4096 of each unless told otherwise, and every level makes a world. The busiest level keeps a
// few hundred pairs; beyond the pool Bullet takes memory from the heap as it goes.
btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return pools;
}

}  // namespace

// The parts' own types live in Parts rather than in the anonymous namespace, so that Parts does
// not use a type of a narrower linkage when this file is compiled in a batch with others.
struct BulletWorld::Parts {
    // Bullet bounds every object again at each step; a collider that stands still keeps its
    // bounds instead, so a level full of scenery pays only for what moves. Our objects are moved
    // only through setWorldTransform and re-shaped only through setCollisionShape, both of which
    // count a revision: user index 2 keeps the revision the bounds were last computed at.
    class StillBoundsWorld : public btDiscreteDynamicsWorld {
      public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

        static bool Shapeless(const btCollisionObject& object) {
            const btCollisionShape& shape = *object.getCollisionShape();
            return shape.isCompound() &&
                   static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0;
        }

        void updateAabbs() override {
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject& object = *m_collisionObjects[i];
                const int revision = object.getUpdateRevisionInternal();
                // Simulated bodies move inside the step, out of our sight: always bound, unless
                // they carry no shape (only triggers ride them): no pair is ever allowed with
                // those, so the bounds they were added with serve.
                if (object.getInternalType() != btCollisionObject::CO_RIGID_BODY
                        ? object.getUserIndex2() == revision
                        : Shapeless(object)) {
                    continue;
                }
                updateSingleAabb(&object);
                object.setUserIndex2(revision);
            }
        }
    };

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

    // The broadphase offers every overlap of moving bounds again at every step, and Bullet asks
    // the filter about each before it finds the pair it already holds; a pair it holds was
    // allowed when it was made, and whatever changes that takes its colliders out of the world.
    class KnownPairsFirst : public btHashedOverlappingPairCache {
      public:
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
            if (btBroadphasePair* known = findPair(a, b)) return known;
            return btHashedOverlappingPairCache::addOverlappingPair(a, b);
        }
    };

    explicit Parts(const PairFilter& filter)
        : callback(filter),
          convexFirst(false),
          meshFirst(true),
          configuration(Pools()),
          convexPairs(*configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE,
                                                                     CAPSULE_SHAPE_PROXYTYPE)),
          dispatcher(&configuration),
          broadphase(&pairs),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        // Several contact points per step between convex shapes and against the track's
        // triangles, so a body lands on a face rather than tipping on its first point.
        configuration.setConvexConvexMultipointIterations(3, 3);
        world.getPairCache()->setOverlapFilterCallback(&callback);
        // A crowd moves hundreds of bounds each step: finding their new overlaps in one pass
        // over the trees costs far less than a search for every bound that moved.
        broadphase.m_deferedcollide = true;
        constexpr int kConvex[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                   CAPSULE_SHAPE_PROXYTYPE};
        for (const int convex : kConvex) {
            dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                                   &convexFirst);
            dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex,
                                                   &meshFirst);
            // Only where Bullet tests with its general convex algorithm (not two spheres or
            // two boxes, which have algorithms of their own).
            for (const int other : kConvex) {
                if (configuration.getCollisionAlgorithmCreateFunc(convex, other) ==
                    &convexPairs.heard()) {
                    dispatcher.registerCollisionCreateFunc(convex, other, &convexPairs);
                }
            }
        }
    }

    // Declared first so that it outlives the world that points at it.
    FilterCallback callback;
    // Trigger pairs against the track's mesh; the dispatcher holds on to these.
    TriggerMeshAlgorithm::CreateFunc convexFirst;
    TriggerMeshAlgorithm::CreateFunc meshFirst;
    btDefaultCollisionConfiguration configuration;
    // Unheard trigger pairs of convex shapes; the dispatcher holds on to it.
    UnheardTriggerAlgorithm::CreateFunc convexPairs;
    btCollisionDispatcher dispatcher;
    // Declared before the broadphase that uses it.
    KnownPairsFirst pairs;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StillBoundsWorld world;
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
    if (!timingSteps) {
        parts_->world.stepSimulation(seconds, 0, seconds);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    parts_->world.stepSimulation(seconds, 0, seconds);
    stepping += std::chrono::steady_clock::now() - started;
}

void BulletWorld::TimeSteps() {
    timingSteps = true;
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
