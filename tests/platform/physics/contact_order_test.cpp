/*
 * Checks in which step and in what order trigger enters are heard. Objects write into one shared
 * list, and whole lists are compared, so a wrong order, a repeat or a missing half shows up. Some
 * tests act from inside a callback, to see what becomes of pairs found in the same step; others
 * switch, move or resize things between steps and expect an enter to follow.
 */
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"

namespace {

using Lines = std::vector<std::string>;

// Scene order: obstacle "early", the runner, obstacle "late". One step takes the runner into
// both at once.
class TwoObstacles : public PhysicsTest {
  protected:
    // Members are initialised in the order they are declared, which here is what creates the
    // objects in scene order. Reordering these three would change the callback order the tests
    // expect.
    GameObject* early = Obstacle("early", glm::vec3(-0.6f, 0.0f, 0.0f));
    GameObject* runner = Make("runner", glm::vec3(0.0f, 0.0f, 20.0f), 12);
    GameObject* late = Obstacle("late", glm::vec3(0.6f, 0.0f, 0.0f));
    ContactLog* runnerLog = nullptr;

    void SetUp() override {
        Body(runner, true);
        auto* capsule = runner->AddComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        // At the origin the capsule spans x from -0.4 to 0.4, while the boxes' inner faces are at
        // -0.1 and 0.1: it overlaps both by 0.3, and the boxes stay apart.
        capsule->radius = 0.4f;
        runnerLog = Listen(runner);
        // Lets the logs start while the runner is still far off, as an unstarted component hears
        // nothing.
        Steps(2);
        // Queued so that it runs in the FixedUpdate just ahead of physics: a test's first Steps(1)
        // then both moves the runner and delivers the contacts.
        counter->next = [this] { runner->transform.localPosition = glm::vec3(0.0f); };
    }

    GameObject* Obstacle(const std::string& name, const glm::vec3& at) {
        GameObject* object = Make(name, at, 6);
        Box(object, false);
        Listen(object);
        return object;
    }
};

TEST_F(TwoObstacles, EachPairEntersOnceInSceneOrderOfReceiverThenOther) {
    Steps(1);
    EXPECT_EQ(heard, (Lines{"early<-runner", "runner<-early", "runner<-late", "late<-runner"}));

    // Overlapping on: nothing more.
    Steps(10);
    EXPECT_EQ(heard.size(), 4u);
}

// What a callback in the middle of a step does to an object of a later pair.
struct Reply {
    const char* name;
    bool byTheObstacle;  // the runner acts on itself in its first callback, or "early" on "late"
    void (*act)(GameObject& target);
    Lines heard;
};

// These two lists are copied into kReplies at start-up, and globals in one source file are
// initialised in order of definition, so they must stay above it.
const Lines kAllFour = {"early<-runner", "runner<-early", "runner<-late", "late<-runner"};
// Both halves of this pair are heard even when the runner ends itself, because its first callback
// is already the second line.
const Lines kFirstPair = {"early<-runner", "runner<-early"};

const Reply kReplies[] = {
    // A collider switched off still lets both halves of what the step found through.
    {"RunnerDisablesItsCollider", false,
     [](GameObject& target) { target.GetComponent<CapsuleCollider>()->SetEnabled(false); },
     kAllFour},
    {"RunnerDeactivatesItsObject", false, [](GameObject& target) { target.SetActive(false); },
     kFirstPair},
    {"RunnerDestroysItsObject", false, [](GameObject& target) { target.engine().Destroy(&target); },
     kFirstPair},
    {"ObstacleDisablesTheOthersCollider", true,
     [](GameObject& target) { target.GetComponent<BoxCollider>()->SetEnabled(false); }, kAllFour},
    {"ObstacleDeactivatesTheOther", true, [](GameObject& target) { target.SetActive(false); },
     kFirstPair},
    {"ObstacleDestroysTheOther", true, [](GameObject& target) { target.engine().Destroy(&target); },
     kFirstPair},
};

class AnEarlierCallback : public TwoObstacles, public ::testing::WithParamInterface<Reply> {};

TEST_P(AnEarlierCallback, DropsOnlyThePairsOfAnObjectItEnded) {
    const Reply& reply = GetParam();
    if (reply.byTheObstacle) {
        early->GetComponent<ContactLog>()->reply = [this](ContactLog&) { GetParam().act(*late); };
    } else {
        // When the runner merely disables its collider it still hears "late", so the act runs a
        // second time and must bear repeating.
        runnerLog->reply = [](ContactLog& log) { GetParam().act(log.gameObject()); };
    }
    Steps(1);
    // The obstacle ahead in the scene hears first, then the runner its first pair.
    EXPECT_EQ(heard, reply.heard);
}

INSTANTIATE_TEST_SUITE_P(Replies, AnEarlierCallback, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

struct Toggle {
    const char* name;
    void (*off)(GameObject& runner);
    void (*on)(GameObject& runner);
};

const Toggle kToggles[] = {
    {"Collider", [](GameObject& r) { r.GetComponent<CapsuleCollider>()->SetEnabled(false); },
     [](GameObject& r) { r.GetComponent<CapsuleCollider>()->SetEnabled(true); }},
    {"Object", [](GameObject& r) { r.SetActive(false); }, [](GameObject& r) { r.SetActive(true); }},
    {"BetweenSteps",
     [](GameObject& r) {
         // No step runs between these two calls, so the next one finds the collider enabled as
         // before, yet the old contact must count as ended.
         r.GetComponent<CapsuleCollider>()->SetEnabled(false);
         r.GetComponent<CapsuleCollider>()->SetEnabled(true);
     },
     [](GameObject&) {}},
};

class SwitchedInsideAVolume : public PhysicsTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(SwitchedInsideAVolume, EntersAgain) {
    GameObject* zone = Make("zone", glm::vec3(0.0f));
    Box(zone, true, glm::vec3(4.0f));
    GameObject* runner = Make("runner", glm::vec3(0.0f));
    Body(runner, true);
    runner->AddComponent<CapsuleCollider>();
    Listen(runner);
    Steps(3);
    ASSERT_EQ(heard, (Lines{"runner<-zone"}));

    GetParam().off(*runner);
    Steps(2);
    GetParam().on(*runner);
    Steps(2);
    EXPECT_EQ(heard, (Lines{"runner<-zone", "runner<-zone"}));
}

INSTANTIATE_TEST_SUITE_P(Toggles, SwitchedInsideAVolume, ::testing::ValuesIn(kToggles),
                         [](const auto& info) { return std::string(info.param.name); });

// Scenery that stands still keeps the bounds physics found for it; any change that reaches it
// later must still be seen at the very next step.
struct LateChange {
    const char* name;
    void (*apply)(GameObject& zone, GameObject& runner);
};

// The zone begins at x = 1.3 and the runner ends at 0.5. Each row closes that gap: moved to 0.5,
// the zone begins at 0; three times as wide, it begins at 0.3; with its parent at -1.3 it is
// centred at 0.5; moved to 1, the runner ends at 1.5.
const LateChange kLateChanges[] = {
    {"ZoneMoved", [](GameObject& zone, GameObject&) { zone.transform.localPosition.x = 0.5f; }},
    {"ZoneScaled",
     [](GameObject& zone, GameObject&) { zone.transform.localScale = glm::vec3(3.0f); }},
    {"ZoneResized", [](GameObject& zone,
                       GameObject&) { zone.GetComponent<BoxCollider>()->size = glm::vec3(3.0f); }},
    {"ZoneParentMoved",
     [](GameObject& zone, GameObject&) { zone.parent()->transform.localPosition.x = -1.3f; }},
    {"RunnerMoved",
     [](GameObject&, GameObject& runner) { runner.transform.localPosition.x = 1.0f; }},
};

class AfterStandingStill : public PhysicsTest, public ::testing::WithParamInterface<LateChange> {};

TEST_P(AfterStandingStill, AChangeThatBringsTwoTogetherEntersAtTheNextStep) {
    GameObject* holder = Make("holder", glm::vec3(0.0f));
    GameObject* zone = Make("zone", glm::vec3(1.8f, 0.0f, 0.0f));
    // One row moves just this parent, so the zone's own local transform stays the same and the
    // change must be noticed through the hierarchy.
    zone->SetParent(holder);
    Box(zone, true);
    GameObject* runner = Make("runner", glm::vec3(0.0f));
    Body(runner, true);
    Box(runner, false);
    Listen(runner);
    Steps(10);
    ASSERT_TRUE(heard.empty());
    GetParam().apply(*zone, *runner);
    // Exactly one step: with two, a change noticed a step late would still pass.
    Steps(1);
    EXPECT_EQ(heard, (Lines{"runner<-zone"}));
}

INSTANTIATE_TEST_SUITE_P(Changes, AfterStandingStill, ::testing::ValuesIn(kLateChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LeavingAndComingBackEntersAgain) {
    GameObject* zone = Make("zone", glm::vec3(0.0f));
    Box(zone, true);
    GameObject* runner = Make("runner", glm::vec3(0.0f));
    Body(runner, true);
    Box(runner, false);
    Listen(runner);
    Steps(2);
    runner->transform.localPosition.x = 3.0f;
    // A step has to run while they are apart, the runner from x = 2.5 and the zone up to 0.5, for
    // the parting to be seen.
    Steps(2);
    runner->transform.localPosition.x = 0.5f;
    Steps(2);
    EXPECT_EQ(heard, (Lines{"runner<-zone", "runner<-zone"}));
}

TEST_F(PhysicsTest, WhatACallbackSwitchesOnTakesPartFromTheNextStep) {
    GameObject* zone = Make("zone", glm::vec3(0.0f));
    Box(zone, true);
    GameObject* bonus = Make("bonus", glm::vec3(0.0f));
    Box(bonus, true)->SetEnabled(false);
    GameObject* runner = Make("runner", glm::vec3(0.0f));
    Body(runner, true);
    Box(runner, false);
    ContactLog* log = Listen(runner);
    int stepOfBonus = 0;
    log->reply = [&](ContactLog&) {
        if (heard.back() == "runner<-zone") bonus->GetComponent<BoxCollider>()->SetEnabled(true);
        // The count was raised in this step's FixedUpdate, ahead of physics, so it names the step
        // in which the bonus is heard.
        if (heard.back() == "runner<-bonus") stepOfBonus = counter->steps;
    };
    Steps(1);
    ASSERT_EQ(heard, (Lines{"runner<-zone"}));
    const int stepOfZone = counter->steps;
    Steps(2);
    EXPECT_EQ(heard, (Lines{"runner<-zone", "runner<-bonus"}));
    EXPECT_EQ(stepOfBonus, stepOfZone + 1);
}

}  // namespace
