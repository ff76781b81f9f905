// One physics step of a typical level: the runner and three rivals (each a kinematic body with
// a solid capsule and a trigger box) running through 40 moving kinematic obstacles on layers
// 6..9, contacts collected and delivered; against Bullet stepping the same world by itself,
// with no contact handling at all.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kRacers = 4;
constexpr int kObstacles = 40;
constexpr float kStep = 0.02f;
// The course: obstacles every 5 m along -Z; the racers run it again and again.
constexpr float kSpacing = 5.0f;
constexpr float kCourse = kSpacing * kObstacles;
const glm::vec3 kCapsuleCenter(0.0f, 0.9f, 0.0f);
const glm::vec3 kTriggerSize(0.8f, 1.8f, 0.8f);
const glm::vec3 kObstacleSize(1.5f, 1.0f, 0.5f);

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Both contenders move the same things the same way.
Pose RacerPose(int racer, std::int64_t step) {
    const float run = std::fmod(static_cast<float>(step) * (5.0f + racer) * kStep, kCourse);
    return {glm::vec3(-1.5f + static_cast<float>(racer), 0.0f, 2.0f - run),
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

// Obstacles sweep across the lanes and turn, as pushers and blades do.
Pose ObstaclePose(int obstacle, std::int64_t step) {
    const float t = static_cast<float>(step) * kStep;
    const float x = 2.0f * std::sin(2.0f * t + static_cast<float>(obstacle));
    return {glm::vec3(x, 0.5f, -kSpacing * static_cast<float>(obstacle)),
            glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f))};
}

// What a runner component does with an enter: look at the layer.
class Counter final : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { layers += other.gameObject().layer; }
    std::int64_t layers = 0;
};

struct OurLevel {
    OurLevel() {
        for (int i = 0; i < kRacers; ++i) {
            GameObject* racer = engine.CreateObject("racer");
            racer->layer = i == 0 ? 12 : 11;
            racer->AddComponent<Rigidbody>()->isKinematic = true;
            auto* capsule = racer->AddComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = kCapsuleCenter;
            auto* trigger = racer->AddComponent<BoxCollider>();
            trigger->isTrigger = true;
            trigger->size = kTriggerSize;
            trigger->center = kCapsuleCenter;
            counters.push_back(racer->AddComponent<Counter>());
            racers.push_back(racer);
        }
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* obstacle = engine.CreateObject("obstacle");
            obstacle->layer = 6 + i % 4;
            obstacle->AddComponent<Rigidbody>()->isKinematic = true;
            obstacle->AddComponent<BoxCollider>()->size = kObstacleSize;
            obstacles.push_back(obstacle);
        }
        // Frame 0 starts the components; it has no fixed step.
        engine.Tick(1.0 / 60.0);
    }

    void Move(std::int64_t step) {
        for (int i = 0; i < kRacers; ++i)
            Place(*racers[i], RacerPose(i, step));
        for (int i = 0; i < kObstacles; ++i)
            Place(*obstacles[i], ObstaclePose(i, step));
    }

    static void Place(GameObject& object, const Pose& pose) {
        object.transform.localPosition = pose.position;
        object.transform.localRotation = pose.rotation;
    }

    std::int64_t Enters() const {
        std::int64_t sum = 0;
        for (const Counter* counter : counters)
            sum += counter->layers;
        return sum;
    }

    Engine engine;
    std::vector<GameObject*> racers;
    std::vector<GameObject*> obstacles;
    std::vector<Counter*> counters;
};

// Long enough for every racer to pass a few obstacles, so both contenders time a world whose
// pair caches and manifolds are in their steady state.
constexpr std::int64_t kWarmUpSteps = 400;

void BM_PhysicsStep_Typical(benchmark::State& state) {
    OurLevel level;
    std::int64_t step = 0;
    while (step < kWarmUpSteps) {
        level.Move(++step);
        level.engine.physics().FixedStep();
    }
    if (level.Enters() == 0) {
        state.SkipWithError("no contact was delivered");
        return;
    }
    for (auto _ : state) {
        level.Move(++step);
        level.engine.physics().FixedStep();
    }
}
BENCHMARK(BM_PhysicsStep_Typical);

// Bullet alone, set up as our world sets it up, testing the same pairs: racers' triggers
// against everything, nothing else against anything.
struct BulletLevel {
    enum Group : int { kTrigger = 1, kSolid = 2, kObstacle = 4 };

    BulletLevel()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        configuration.setConvexConvexMultipointIterations(3, 3);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        const btVector3 half(kTriggerSize.x * 0.5f, kTriggerSize.y * 0.5f, kTriggerSize.z * 0.5f);
        for (int i = 0; i < kRacers; ++i) {
            btCollisionObject* capsule =
                Add(std::make_unique<btCapsuleShape>(0.3f, 1.2f),
                    btCollisionObject::CF_KINEMATIC_OBJECT, kSolid, kTrigger);
            btCollisionObject* trigger = Add(
                std::make_unique<btBoxShape>(half),
                btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                kTrigger, kTrigger | kSolid | kObstacle);
            trigger->setIgnoreCollisionCheck(capsule, true);
            capsule->setIgnoreCollisionCheck(trigger, true);
        }
        const btVector3 obstacleHalf(kObstacleSize.x * 0.5f, kObstacleSize.y * 0.5f,
                                     kObstacleSize.z * 0.5f);
        for (int i = 0; i < kObstacles; ++i) {
            Add(std::make_unique<btBoxShape>(obstacleHalf), btCollisionObject::CF_KINEMATIC_OBJECT,
                kObstacle, kTrigger);
        }
    }

    ~BulletLevel() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, int flags, int group,
                           int mask) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(flags);
        object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(object.get(), group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    void Move(std::int64_t step) {
        for (int i = 0; i < kRacers; ++i) {
            const Pose pose = RacerPose(i, step);
            const btTransform placed = Placed(pose.position + kCapsuleCenter, pose.rotation);
            objects[2 * i]->setWorldTransform(placed);
            objects[2 * i + 1]->setWorldTransform(placed);
        }
        for (int i = 0; i < kObstacles; ++i) {
            const Pose pose = ObstaclePose(i, step);
            objects[2 * kRacers + i]->setWorldTransform(Placed(pose.position, pose.rotation));
        }
    }

    static btTransform Placed(const glm::vec3& p, const glm::quat& q) {
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

void BM_BulletFloor_Typical(benchmark::State& state) {
    BulletLevel level;
    std::int64_t step = 0;
    while (step < kWarmUpSteps) {
        level.Move(++step);
        level.world.stepSimulation(kStep, 0, kStep);
    }
    for (auto _ : state) {
        level.Move(++step);
        level.world.stepSimulation(kStep, 0, kStep);
    }
    benchmark::DoNotOptimize(level.dispatcher.getNumManifolds());
}
BENCHMARK(BM_BulletFloor_Typical);

}  // namespace
