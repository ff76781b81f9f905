/*
 * Checks how the game manager moves from MENU through PLAY to NIVEL_COMPLETADO, and which effect
 * templates it holds and hands out. A state change is first requested and then applied at a later
 * point of the frame loop, so the tests count single frames between setting the finish flag and
 * reading the state. The last test builds a manager by hand in a root without effects.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

class GameManagerTest : public ::testing::Test {
  protected:
    // No frame is run here, so a test can still see the manager as it is before its first one.
    void SetUp() override {
        ASSERT_EQ(game.engine.LoadBuild(), "");
        ASSERT_EQ(game.engine.LoadSceneNow(1), "");
        manager = GameManager::Instancia();
        ASSERT_NE(manager, nullptr);
    }
    TestGame game;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, PlayIsEnteredInTheFirstFrameNotWhenCreated) {
    EXPECT_EQ(manager->estado(), Estado::MENU);
    // True while a requested change is waiting; the frame that applies PLAY clears it.
    EXPECT_TRUE(manager->cambioDeEstado());
    game.Frames(1);
    EXPECT_EQ(manager->estado(), Estado::PLAY);
    EXPECT_FALSE(manager->cambioDeEstado());
}

TEST_F(GameManagerTest, TheFinishFlagCompletesTheLevelOneFrameLater) {
    game.Frames(3);
    manager->SetLlegoAlaMeta(true);
    game.Frames(1);  // the test requests the change in Update; it applies a frame later
    EXPECT_EQ(manager->estado(), Estado::PLAY);
    game.Frames(1);
    EXPECT_EQ(manager->estado(), Estado::NIVEL_COMPLETADO);
    manager->SetLlegoAlaMeta(true);
    game.Frames(5);
    EXPECT_EQ(manager->estado(), Estado::NIVEL_COMPLETADO);
}

TEST_F(GameManagerTest, AFlagSetBeforePlayWaitsForPlayThenCompletes) {
    manager->SetLlegoAlaMeta(true);
    game.Frames(1);  // still MENU during Update: nothing requested; PLAY applies in step 6
    EXPECT_EQ(manager->estado(), Estado::PLAY);
    // This frame's Update finds both PLAY and the flag and requests the change, which the next
    // frame applies.
    game.Frames(1);
    EXPECT_EQ(manager->estado(), Estado::PLAY);
    game.Frames(1);
    EXPECT_EQ(manager->estado(), Estado::NIVEL_COMPLETADO);
}

TEST_F(GameManagerTest, WithoutTheFlagTheLevelStaysInPlay) {
    game.RunUntil(20.0);
    EXPECT_EQ(manager->estado(), Estado::PLAY);
}

TEST_F(GameManagerTest, EffectsAreLoadedByNameBeforeTheFirstFrame) {
    game.Frames(1);
    ASSERT_NE(manager->templateHit1, nullptr);
    EXPECT_EQ(manager->templateHit1->name, "Impact");
    EXPECT_EQ(manager->templateHit2->name, "Impact2");
    EXPECT_EQ(manager->templateHit3->name, "Impact3");
    EXPECT_EQ(manager->GetConfetti()->name, "ConfettiShowerRainbow");
    EXPECT_EQ(manager->GetExplosion()->name, "Explosion");  // wired in the level
}

TEST_F(GameManagerTest, GetHitDrawsEachHitEffectAboutAThirdOfTheTime) {
    game.Frames(1);
    std::map<TemplateRef, int> draws;
    const int total = 30000;
    for (int i = 0; i < total; ++i)
        ++draws[manager->GetHit()];
    // Must come before the loop, where indexing the map would add an effect that was never drawn.
    EXPECT_EQ(draws.size(), 3u);
    for (TemplateRef hit : {manager->templateHit1, manager->templateHit2, manager->templateHit3}) {
        // Of 30000 draws each effect should get 10000, give or take 600. That is about seven
        // standard deviations, so an even draw practically cannot fail by chance.
        EXPECT_NEAR(draws[hit], total / 3, total / 50) << hit->name;
    }
    EXPECT_EQ(draws.count(manager->GetConfetti()), 0u);
    EXPECT_EQ(draws.count(manager->GetExplosion()), 0u);
}

TEST(GameManagerResources, AMissingEffectLeavesItsFieldEmpty) {
    TestGame game(TestGame::Fixture("scene/root"));  // a root whose assets have no effects
    GameObject* object = game.engine.CreateObject("gm");
    auto* manager = object->AddComponent<GameManager>();
    game.Frames(1);
    // A missing resource is no failure: the field stays null, the getter returns that null, and
    // the log names the resource.
    EXPECT_EQ(manager->templateHit1, nullptr);
    EXPECT_EQ(manager->GetConfetti(), nullptr);
    EXPECT_TRUE(game.log.Contains("resource 'Impact' not loaded"));
}

}  // namespace
