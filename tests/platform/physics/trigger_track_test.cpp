/*
 * Checks when a kinematic trigger reports touching the ground, and expects the same enters over a
 * track ribbon as over a static box. Ground and Runner build the two objects and put a log on
 * each, so one touch writes two entries to the shared list. One test steps a trigger that stands
 * still; the other slides it along, lifts it and puts it down again.
 */
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TrackSurfaceCollider.h"
#include "platform/scene/Engine.h"
#include "platform/track/TrackSystem.h"

namespace {

enum class Shape { Box, Capsule, Sphere };

// A kinematic trigger whose lowest point stands `gap` above the ground (negative: sunk in),
// over the track's ribbon or over a flat static box, which Bullet tests with its full contact
// maths: both grounds hear the same enters.
struct TouchCase {
    const char* name;
    Shape shape;
    float gap;
    bool enters;
};

void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

// Even the sunk shapes keep their centre above the ground: 0.3 for the box, 0.2 for the capsule
// and 0.05 for the sphere.
const TouchCase kTouches[] = {
    {"BoxResting", Shape::Box, 0.0f, true},
    {"BoxJustAbove", Shape::Box, 0.005f, false},
    {"BoxAbove", Shape::Box, 0.05f, false},
    {"BoxSunkDeep", Shape::Box, -0.6f, true},
    {"CapsuleResting", Shape::Capsule, 0.0f, true},
    {"CapsuleAbove", Shape::Capsule, 0.05f, false},
    {"CapsuleSunkDeep", Shape::Capsule, -0.7f, true},
    {"SphereResting", Shape::Sphere, 0.0f, true},
    {"SphereAbove", Shape::Sphere, 0.05f, false},
    {"SphereSunkDeep", Shape::Sphere, -0.3f, true},
};

// Holds only cases that touch, since the running test expects an enter without looking at
// `enters`.
const TouchCase kRunners[] = {
    {"BoxResting", Shape::Box, 0.0f, true},
    {"BoxSunkDeep", Shape::Box, -0.6f, true},
    {"CapsuleResting", Shape::Capsule, 0.0f, true},
    {"SphereResting", Shape::Sphere, 0.0f, true},
};

using TouchParam = std::tuple<TouchCase, bool>;

class TriggerOnTrack : public PhysicsTest, public ::testing::WithParamInterface<TouchParam> {
  protected:
    const TouchCase& Case() const { return std::get<0>(GetParam()); }

    void Ground(bool track) {
        GameObject* ground = Make("ground", glm::vec3(0.0f));
        if (track) {
            const Track* path = game.engine.tracks().Add(
                "main", {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}}, 4.0f);
            ground->AddComponent<TrackSurfaceCollider>()->track = path;
        } else {
            // The box is 1 high, so a centre at -0.5 puts its top at y = 0, level with the track's
            // points.
            ground->transform.localPosition.y = -0.5f;
            Box(ground, false, glm::vec3(4.0f, 1.0f, 20.0f));
        }
        Listen(ground);
    }

    // The trigger's lowest point is at its object's origin plus `gap`.
    GameObject* Runner(const TouchCase& c) {
        GameObject* runner = Make("runner", glm::vec3(0.5f, 0.0f, 2.0f));
        switch (c.shape) {
            case Shape::Box:
                // Half the height plus the gap: for -0.6 the centre is at 0.3 and the bottom at
                // -0.6.
                Box(runner, true, glm::vec3(0.8f, 1.8f, 0.8f))->center = {0.0f, 0.9f + c.gap, 0.0f};
                break;
            case Shape::Capsule: {
                auto* capsule = runner->AddComponent<CapsuleCollider>();
                capsule->isTrigger = true;
                capsule->radius = 0.4f;
                capsule->height = 1.8f;
                // The height includes the round ends, so half of 1.8 puts the lowest point at the
                // gap, as for the box.
                capsule->center = {0.0f, 0.9f + c.gap, 0.0f};
                break;
            }
            case Shape::Sphere: {
                auto* sphere = runner->AddComponent<SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = 0.35f;
                sphere->center = {0.0f, 0.35f + c.gap, 0.0f};
                break;
            }
        }
        Body(runner, true, false);
        Listen(runner);
        return runner;
    }

    std::vector<std::string> Expected(bool enters) const {
        if (!enters) return {};
        // The comparison depends on order, with the ground's entry first.
        return {"ground<-runner", "runner<-ground"};
    }
};

TEST_P(TriggerOnTrack, TouchesOnlyWithinReach) {
    Ground(std::get<1>(GetParam()));
    Runner(Case());
    Steps(3);
    EXPECT_EQ(heard, Expected(Case().enters));
}

using TriggerRunning = TriggerOnTrack;

// Running along keeps one touch; lifted clear and put down again, it touches anew.
TEST_P(TriggerRunning, KeepsOneTouchAndALandingIsANewOne) {
    Ground(std::get<1>(GetParam()));
    GameObject* runner = Runner(Case());
    // Forty steps of 0.1 go from z = 2 to z = -2, across the track's middle point at z = 0, where
    // no second enter may appear.
    for (int step = 0; step < 40; ++step) {
        runner->transform.localPosition.z -= 0.1f;
        Steps(1);
    }
    EXPECT_EQ(heard, Expected(true));
    // High enough for the deepest case too: a box sunk by 0.6 then has its bottom at 0.4.
    runner->transform.localPosition.y = 1.0f;
    Steps(3);
    runner->transform.localPosition.y = 0.0f;
    Steps(3);
    // Two entries from the first touch and two from the landing; lifting clear adds none.
    EXPECT_EQ(heard.size(), 4u);
}

// Each case runs on both grounds, so the suffix keeps the test names unique, as in
// BoxRestingOnTrack and BoxRestingOnBox.
std::string Name(const ::testing::TestParamInfo<TouchParam>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "OnTrack" : "OnBox");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOnTrack,
                         ::testing::Combine(::testing::ValuesIn(kTouches), ::testing::Bool()),
                         Name);
// The alias gives the same fixture a second suite name, which lets this suite use its own table.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerRunning,
                         ::testing::Combine(::testing::ValuesIn(kRunners), ::testing::Bool()),
                         Name);

}  // namespace
