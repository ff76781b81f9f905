#include <gtest/gtest.h>

#include "app/headless/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "player/MovJugadorPrueba.h"
#include "support/EventLog.h"
#include "support/TestGame.h"

namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ASSERT_EQ(game.engine.LoadBuild(), "");
        ASSERT_EQ(game.engine.LoadSceneNow(GetParam()), "");
    }
    void TearDown() override { Prefs::Close(); }
    TestGame game;
    EventLog events;
};

TEST_P(ShippedLevel, IsWonByItsScriptedInput) {
    ScriptedInput script;
    const std::string file = "win/level" + std::to_string(GetParam()) + ".input";
    ASSERT_EQ(script.Load(TestGame::Fixture(file).string()), "");
    for (const TouchEvent& event : script.events())
        game.engine.input().Queue(event);
    game.RunUntil(60.0);
    ASSERT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 1);
    const auto slide = events.Frames("MovJugadorPrueba.seTiraPorElTobogan").front();
    for (auto frame : events.Frames("EnemigosPrueba.llegoAlaMeta"))
        EXPECT_GT(frame, slide);
}

class EarlyLevel : public ShippedLevel {};

TEST_P(EarlyLevel, IsLostByAPlayerWhoStands) {
    game.engine.input().Queue({0.3, true, {540, 900}});
    game.engine.input().Queue({0.4, false, {540, 900}});
    game.RunUntil(90.0);
    EXPECT_GE(events.Count("EnemigosPrueba.llegoAlaMeta True"), 1);
    EXPECT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 0);
    GameObject* runner = game.engine.Find("Jugador");
    EXPECT_FALSE(runner->GetComponent<MovJugadorPrueba>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Build, ShippedLevel, ::testing::Values(1, 2, 3, 4, 5));
// In the last two levels the sweeping obstacles keep the rivals busy for minutes.
INSTANTIATE_TEST_SUITE_P(Build, EarlyLevel, ::testing::Values(1, 2, 3));

}  // namespace
