/*
 * Checks when coroutines begun with StartRoutine and calls delayed with Invoke go on, and what
 * drops them. A Runner component on one object writes its progress to the shared list `steps`. The
 * tests start such work, switch off, destroy or replace what it hangs on, move game time on with
 * Frames or RunUntil, and compare the list with what should have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "support/TestGame.h"

namespace {

std::vector<std::string> steps;

class Runner : public Component {
  public:
    // `name` is taken by value so that the coroutine holds its own copy across waits; a reference
    // to the caller's temporary would dangle after the first one. The wait follows every step, so
    // "-end" comes one wait after the last number.
    Routine Steps(std::string name, double wait, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(name + std::to_string(i));
            co_await Wait(wait);
        }
        steps.push_back(name + "-end");
    }
    // Deactivates its own object in the middle of a step, then tries to go on.
    Routine SwitchOffSelf() {
        co_await Wait(0.1);
        steps.push_back("before");
        gameObject().SetActive(false);
        steps.push_back("after");  // the current step completes
        co_await Wait(0.1);
        steps.push_back("never");
    }
    void Later() { steps.push_back("invoked"); }
};

class Routines : public ::testing::Test {
  protected:
    void SetUp() override { steps.clear(); }
    // Declaration order matters: `object` is made by `game`, and `runner` by `object`.
    TestGame game;
    GameObject* object = game.engine.CreateObject("runner");
    Runner* runner = object->AddComponent<Runner>();
};

TEST_F(Routines, StartingRunsToTheFirstWaitAndWaitZeroDefersToTheNextFrame) {
    game.Frames(1);
    runner->StartRoutine(runner->Steps("r", 0.0, 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"r0"}));
    game.Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"r0", "r1"}));
    game.Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"r0", "r1", "r-end"}));
}

TEST_F(Routines, DeactivatingTheObjectEndsThemDisablingTheComponentDoesNot) {
    runner->StartRoutine(runner->Steps("r", 0.1, 10));
    runner->SetEnabled(false);
    game.RunUntil(0.35);
    EXPECT_EQ(steps.size(), 4u);  // r0 at start, then one step every 0.1 s
    object->SetActive(false);
    // Switching on again must not revive the routine: with six steps left, it would add more well
    // before 2.0.
    object->SetActive(true);
    game.RunUntil(2.0);
    EXPECT_EQ(steps.size(), 4u);
}

TEST_F(Routines, AParentGoingInactiveEndsTheRoutinesOfItsChildren) {
    GameObject* parent = game.engine.CreateObject("parent");
    object->SetParent(parent);
    runner->StartRoutine(runner->Steps("r", 0.1, 10));
    parent->SetActive(false);
    game.RunUntil(1.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"r0"}));
}

TEST_F(Routines, ARoutineThatDeactivatesItsObjectFinishesItsStepAndNothingOfThatObjectRunsAgain) {
    runner->StartRoutine(runner->SwitchOffSelf());
    runner->StartRoutine(runner->Steps("other", 0.1, 10));
    game.RunUntil(1.0);
    // Both routines are due at 0.1 s. SwitchOffSelf was started first and resumes first, so
    // "other1" is missing because the deactivation also ended the routine still waiting its turn.
    EXPECT_EQ(steps, (std::vector<std::string>{"other0", "before", "after"}));
}

TEST_F(Routines, ADelayedCallSurvivesDeactivationButNotDestruction) {
    runner->Invoke(&Runner::Later, 0.2);
    object->SetActive(false);
    game.RunUntil(0.3);
    EXPECT_EQ(steps, (std::vector<std::string>{"invoked"}));

    steps.clear();
    object->SetActive(true);
    runner->Invoke(&Runner::Later, 0.2);
    game.engine.Destroy(object);
    game.RunUntil(1.0);
    EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothingAndSaysSo) {
    object->SetActive(false);
    runner->StartRoutine(runner->Steps("r", 0.1, 2));
    game.RunUntil(1.0);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(game.log.Contains("routine not started: object 'runner' is inactive"));
}

TEST_F(Routines, ASceneLoadEndsEverythingThatWaits) {
    ASSERT_EQ(game.engine.LoadBuild(), "");
    runner->StartRoutine(runner->Steps("r", 0.1, 10));
    ASSERT_EQ(game.engine.LoadSceneNow(2), "");
    game.RunUntil(1.0);
    // "r1" was due at 0.1 s, so its absence shows that the load dropped the waiting routine.
    EXPECT_EQ(steps, (std::vector<std::string>{"r0"}));
}

}  // namespace
