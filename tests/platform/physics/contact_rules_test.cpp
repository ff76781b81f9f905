/*
 * Tests which pairs of overlapping colliders report to each other, and which objects are told. A
 * table pairs triggers and solids that have no body, a kinematic one or a dynamic one; its rows
 * build boxes A and B, run a few steps and compare the lines heard. Separate tests cover child
 * colliders, colliders of one family, scale, and listeners that are disabled or not yet started.
 */
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace {

enum class BodyKind { None, Kinematic, Dynamic };

struct Side {
    bool trigger;
    BodyKind body;
};

struct PairCase {
    const char* name;
    Side a;
    Side b;
    // What A hears of B and B of A: "" for nothing.
    const char* expectA;
    const char* expectB;
    // Done to B (or the matrix) before the first step.
    enum { Plain, DisableB, DeactivateB, IgnoreLayers, IgnoreOtherLayers } setup = Plain;
};

const Side kTriggerStatic{true, BodyKind::None};
const Side kTriggerKinematic{true, BodyKind::Kinematic};
const Side kTriggerDynamic{true, BodyKind::Dynamic};
const Side kSolidStatic{false, BodyKind::None};
const Side kSolidKinematic{false, BodyKind::Kinematic};
const Side kSolidDynamic{false, BodyKind::Dynamic};

// The rows follow two rules. With a trigger on at least one side, both hear "<-" if either has a
// body of any kind. Between two solids, both hear "<=" only if at least one body is dynamic.
const PairCase kPairs[] = {
    {"TriggerKinematicAgainstSolidStatic", kTriggerKinematic, kSolidStatic, "A<-B", "B<-A"},
    {"TriggerStaticAgainstSolidKinematic", kTriggerStatic, kSolidKinematic, "A<-B", "B<-A"},
    {"TriggerStaticAgainstTriggerKinematic", kTriggerStatic, kTriggerKinematic, "A<-B", "B<-A"},
    {"TriggerKinematicAgainstTriggerKinematic", kTriggerKinematic, kTriggerKinematic, "A<-B",
     "B<-A"},
    {"TriggerDynamicAgainstSolidStatic", kTriggerDynamic, kSolidStatic, "A<-B", "B<-A"},
    {"TriggerStaticAgainstSolidStaticHasNoBody", kTriggerStatic, kSolidStatic, "", ""},
    {"TriggerStaticAgainstTriggerStatic", kTriggerStatic, kTriggerStatic, "", ""},
    {"SolidDynamicAgainstSolidStatic", kSolidDynamic, kSolidStatic, "A<=B", "B<=A"},
    {"SolidDynamicAgainstSolidKinematic", kSolidDynamic, kSolidKinematic, "A<=B", "B<=A"},
    {"SolidDynamicAgainstSolidDynamic", kSolidDynamic, kSolidDynamic, "A<=B", "B<=A"},
    {"SolidKinematicAgainstSolidStatic", kSolidKinematic, kSolidStatic, "", ""},
    {"SolidKinematicAgainstSolidKinematic", kSolidKinematic, kSolidKinematic, "", ""},
    {"DisabledCollider", kTriggerKinematic, kSolidStatic, "", "", PairCase::DisableB},
    {"InactiveObject", kTriggerKinematic, kSolidStatic, "", "", PairCase::DeactivateB},
    {"LayerMatrixOff", kTriggerKinematic, kSolidStatic, "", "", PairCase::IgnoreLayers},
    {"LayerMatrixOffForOtherLayers", kTriggerKinematic, kSolidStatic, "A<-B", "B<-A",
     PairCase::IgnoreOtherLayers},
    {"DynamicAgainstDisabledCollider", kSolidDynamic, kSolidStatic, "", "", PairCase::DisableB},
};

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
  protected:
    // Inside the class this method hides the struct of the same name, so the parameter's type has
    // to be written ::Side.
    GameObject* Side(const std::string& name, const ::Side& side, const glm::vec3& at, int layer) {
        GameObject* object = Make(name, at, layer);
        // Gravity is off so that a dynamic side does not fall away from the other during the test.
        if (side.body != BodyKind::None) Body(object, side.body == BodyKind::Kinematic, false);
        Box(object, side.trigger);
        Listen(object);
        return object;
    }
};

std::vector<std::string> Expected(const PairCase& c) {
    std::vector<std::string> lines;
    // A's line goes first because A is created first; an empty string adds nothing, so a silent
    // pair expects an empty list.
    if (*c.expectA != '\0') lines.emplace_back(c.expectA);
    if (*c.expectB != '\0') lines.emplace_back(c.expectB);
    return lines;
}

TEST_P(PairRules, DeliversTheEnterTheRulesAsk) {
    const PairCase& c = GetParam();
    Side("A", c.a, glm::vec3(0.0f), 12);
    // Unit boxes 0.6 apart overlap by 0.4 from the first step on.
    GameObject* b = Side("B", c.b, glm::vec3(0.6f, 0.0f, 0.0f), 6);
    if (c.setup == PairCase::DisableB) b->GetComponent<BoxCollider>()->SetEnabled(false);
    if (c.setup == PairCase::DeactivateB) b->SetActive(false);
    LayerMatrix layers;
    if (c.setup == PairCase::IgnoreLayers) layers.Ignore(6, 12);
    // This shares A's layer but not B's, so the pair on 12 and 6 must still be heard.
    if (c.setup == PairCase::IgnoreOtherLayers) layers.Ignore(12, 13);
    game.engine.physics().SetLayers(layers);

    Steps(5);

    // One enter each, however long they overlap; A comes first in the scene.
    EXPECT_EQ(heard, Expected(c));
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairRules, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyOnItsParent) {
    GameObject* runner = Make("runner", glm::vec3(0.0f), 12);
    // The runner has a body but no collider of its own, so what it hears must come through the
    // feet.
    Body(runner, true);
    Listen(runner);
    GameObject* feet = Make("feet", glm::vec3(0.0f));
    feet->SetParent(runner);
    feet->transform.localPosition = glm::vec3(0.0f, -1.0f, 0.0f);
    Box(feet, true, glm::vec3(0.5f));
    Listen(feet);
    // The ground's top is at -1.05 and the feet reach down to -1.25, an overlap of 0.2.
    GameObject* ground = Make("ground", glm::vec3(0.0f, -1.3f, 0.0f), 6);
    Box(ground, false, glm::vec3(4.0f, 0.5f, 4.0f));
    Listen(ground);

    Steps(3);

    // The other side's name is the collider's own object, for the body's object too.
    EXPECT_EQ(heard, (std::vector<std::string>{"runner<-ground", "feet<-ground", "ground<-feet"}));
}

TEST_F(PhysicsTest, CollidersOfOneFamilyNeverTouch) {
    // A trigger and a solid on one body, and a body nested under it: all overlap.
    GameObject* runner = Make("runner", glm::vec3(0.0f));
    Body(runner, true);
    Box(runner, true);
    Listen(runner);
    GameObject* hand = Make("hand", glm::vec3(0.0f));
    hand->SetParent(runner);
    // With no body of its own, this box counts with the runner's body, while the sphere below has
    // a nested one. Two unrelated objects placed like this would hear each other.
    Box(hand, false);
    Listen(hand);
    GameObject* carried = Make("carried", glm::vec3(0.0f));
    carried->SetParent(runner);
    Body(carried, true);
    auto* sphere = carried->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    Listen(carried);

    Steps(3);

    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(PhysicsTest, ScaledCollidersTouchWhereTheirScaledShapesDo) {
    // Unit shapes 3 apart touch only once their objects' scale makes them wide enough.
    GameObject* zone = Make("zone", glm::vec3(0.0f));
    Box(zone, true);
    Listen(zone);
    GameObject* ball = Make("ball", glm::vec3(3.0f, 0.0f, 0.0f));
    Body(ball, true);
    ball->AddComponent<SphereCollider>();
    Listen(ball);

    Steps(2);
    EXPECT_TRUE(heard.empty());

    // Neither scale is enough alone: the zone's 1.5 falls short of the unscaled ball's 2.5, and
    // the scaled ball's 1.4 falls short of the unscaled zone's 0.5. Together they overlap by 0.1.
    zone->transform.localScale = glm::vec3(3.0f, 1.0f, 1.0f);  // reaches x = 1.5
    ball->transform.localScale = glm::vec3(3.2f);              // radius 1.6, reaches x = 1.4
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"zone<-ball", "ball<-zone"}));
}

TEST_F(PhysicsTest, CallbacksGoOnlyToEnabledStartedComponents) {
    GameObject* zone = Make("zone", glm::vec3(0.0f));
    Box(zone, true);
    Listen(zone)->SetEnabled(false);
    GameObject* runner = Make("runner", glm::vec3(5.0f, 0.0f, 0.0f));
    Body(runner, true);
    Box(runner, false);
    Listen(runner);
    Steps(2);

    // Added in the fixed step that touches: it starts only in the next frame.
    ContactLog* late = nullptr;
    // Runs in FixedUpdate just before physics, so the new log already exists when the contact is
    // found but has not started.
    counter->next = [&] {
        runner->transform.localPosition = glm::vec3(0.0f);
        late = Listen(runner);
    };
    Steps(1);

    // Two logs sit on the runner by now, so a second equal line would mean that the unstarted one
    // was called.
    EXPECT_EQ(heard, (std::vector<std::string>{"runner<-zone"}));
    EXPECT_FALSE(late->started());
}

}  // namespace
