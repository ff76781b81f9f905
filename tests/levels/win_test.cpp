#include <gtest/gtest.h>

#include "app/headless/ScriptedInput.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "player/MovJugadorPrueba.h"
#include "support/EventLog.h"
#include "support/ShippedLevels.h"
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
    ASSERT_EQ(script.Load(WinningInput(GetParam()).string()), "");
    for (const TouchEvent& event : script.events())
        game.engine.input().Queue(event);
    const bool mainFlow = game.engine.Find("Jugador")->GetComponent<MovJugadorPrueba>() != nullptr;
    game.RunUntil(60.0);
    if (mainFlow) {
        // Down the slide before any rival finishes, then the pool and the results.
        ASSERT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 1);
        const auto slide = events.Frames("MovJugadorPrueba.seTiraPorElTobogan").front();
        for (auto frame : events.Frames("EnemigosPrueba.llegoAlaMeta"))
            EXPECT_GT(frame, slide);
        EXPECT_EQ(events.Count("Piscina.terminoNivel"), 1);
    } else {
        // Over the finish line before any rival, then the mud pit.
        EXPECT_EQ(events.Count("Enemigos.llegoAlaMeta"), 0);
        EXPECT_EQ(events.Count("Bailarines.terminoNivel"), 1);
        EXPECT_FALSE(game.log.Contains("perdio la carrera"));
        EXPECT_EQ(GameManager::Instancia()->estado(), Estado::NIVEL_COMPLETADO);
    }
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

INSTANTIATE_TEST_SUITE_P(Build, ShippedLevel, ::testing::ValuesIn(ShippedLevels()));
// In the last two levels the sweeping obstacles keep the rivals busy for minutes.
INSTANTIATE_TEST_SUITE_P(Build, EarlyLevel, ::testing::Values(1, 2, 3));

}  // namespace
