#include <gtest/gtest.h>

#include <string>

#include "app/headless/ScriptedInput.h"
#include "core/GameManager.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/track/Track.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/VirtualCamera.h"
#include "player/MovJugadorPrueba.h"
#include "rivals/EnemigosPrueba.h"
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
    void PlayTheWinningInput() {
        ScriptedInput script;
        ASSERT_EQ(script.Load(WinningInput(GetParam()).string()), "");
        for (const TouchEvent& event : script.events())
            game.engine.input().Queue(event);
    }
    bool Shown(const std::string& name) {
        GameObject* object = game.engine.Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string LiveCamera() {
        VirtualCamera* live = game.engine.cameras().live();
        return live != nullptr ? live->gameObject().name : "";
    }
    TestGame game;
    EventLog events;
};

TEST_P(ShippedLevel, IsWonByItsScriptedInput) {
    PlayTheWinningInput();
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

class TauntLevel : public ShippedLevel {};

// The rival's taunt: fully on the screen and clear of the money counter for the whole time it
// shows, from 3 to 6 s.
TEST_P(TauntLevel, TheRivalsBubbleIsOnScreenAndClearOfTheMoneyWhileItShows) {
    GameObject* bubble = game.engine.Find("Burbuja");
    ASSERT_NE(bubble, nullptr);
    PlayTheWinningInput();
    const auto* rect = bubble->GetComponent<RectTransform>();
    const auto* money = game.engine.Find("ContadorDinero")->GetComponent<RectTransform>();
    int open = 0;
    while (Time::time < 6.5) {
        game.Frames(1);
        if (bubble->transform.localScale.x <= 0.0f) continue;
        const Rect at = rect->ScreenRect();
        const Rect counter = money->ScreenRect();
        EXPECT_TRUE(at.min.x >= 0.0f && at.min.y >= 0.0f && at.max.x <= 1080.0f &&
                    at.max.y <= 1920.0f)
            << "off the screen at " << Time::time;
        const bool apart = at.max.x <= counter.min.x || counter.max.x <= at.min.x ||
                           at.max.y <= counter.min.y || counter.max.y <= at.min.y;
        EXPECT_TRUE(apart) << "over the money counter at " << Time::time;
        if (bubble->transform.localScale.x == 0.5f) ++open;
    }
    EXPECT_GT(open, 0);
}

class PoolLevel : public ShippedLevel {};

// The couple reaches the slide zone ahead of every rival: the runner and the partner on his back
// both count as the player, so the view stays on them until the slide camera takes over.
TEST_P(PoolLevel, TheSlideZoneKeepsThePlayersCameraAndFlagUntilTheSlide) {
    PlayTheWinningInput();
    while (!Shown("BanderaJugador") && Time::time < 60.0)
        game.Frames(1);
    ASSERT_TRUE(Shown("BanderaJugador")) << "the runner never reached the slide zone";
    const double entered = Time::time;
    while (events.Count("MovJugadorPrueba.seTiraPorElTobogan") == 0 && Time::time < entered + 5.0) {
        EXPECT_EQ(LiveCamera(), "CamaraJugador") << "at " << Time::time;
        ASSERT_TRUE(Shown("BanderaJugador")) << "at " << Time::time;
        ASSERT_FALSE(Shown("BanderaRival1")) << "at " << Time::time;
        game.Frames(1);
    }
    EXPECT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 1);
    game.Frames(1);
    EXPECT_EQ(LiveCamera(), "CamaraTobogan");
    EXPECT_TRUE(Shown("BanderaJugador"));
}

// The race is the player's from the slide trigger on: a rival that reaches its finish in the
// half second before the slide stops there, as one finishing after the slide does.
TEST_P(PoolLevel, ARivalFinishingBetweenTheSlideTriggerAndTheSlideStopsSilently) {
    PlayTheWinningInput();
    auto* control = game.engine.Find("Jugador")->GetComponent<MovJugadorPrueba>();
    while (!control->enElTobogan() && Time::time < 60.0)
        game.Frames(1);
    ASSERT_TRUE(control->enElTobogan());
    ASSERT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 0);
    // The rival nearest its finish is put a quarter of a second short of it, running.
    GameObject* rival = nullptr;
    for (const char* name : {"Rival0", "Rival1", "Rival2"}) {
        GameObject* candidate = game.engine.Find(name);
        if (candidate != nullptr &&
            (rival == nullptr || candidate->GetComponent<PathFollower>()->percent() <
                                     rival->GetComponent<PathFollower>()->percent()))
            rival = candidate;
    }
    ASSERT_NE(rival, nullptr);
    auto& follower = *rival->GetComponent<PathFollower>();
    const float final = rival->GetComponent<EnemigosPrueba>()->final;
    follower.Restart(final + 0.25 * follower.speed / follower.track->Length());
    follower.SetFollow(true);
    game.RunUntil(Time::time + 0.4);
    ASSERT_EQ(events.Count("MovJugadorPrueba.seTiraPorElTobogan"), 0);
    EXPECT_TRUE(rival->GetComponent<EnemigosPrueba>()->terminoCarrera);
    EXPECT_FALSE(follower.follow);

    game.RunUntil(Time::time + 8.0);
    EXPECT_EQ(events.Count("EnemigosPrueba.llegoAlaMeta True"), 0);
    EXPECT_FALSE(Shown("PanelFallo"));
    // Beaten, the couple does not celebrate: the partner stays on his back.
    EXPECT_TRUE(rival->GetComponent<EnemigosPrueba>()->esposaArriba->activeSelf());
    EXPECT_EQ(events.Count("Piscina.terminoNivel"), 1);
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

// The first rival at the slide zone turns the view to the rivals; the rivals that follow it
// over the course keep it there (none of them passes a zone that hands the view back).
TEST_P(EarlyLevel, TheRivalsCameraStaysOnceARivalReachesTheSlideZone) {
    game.engine.input().Queue({0.3, true, {540, 900}});
    game.engine.input().Queue({0.4, false, {540, 900}});
    // Held on into the first obstacle, and never pressed again: the couple stays there.
    game.engine.input().Queue({1.0, true, {540, 900}});
    while (LiveCamera() != "CamaraRivales" && Time::time < 90.0)
        game.Frames(1);
    ASSERT_EQ(LiveCamera(), "CamaraRivales");
    while (Time::time < 90.0) {
        game.Frames(1);
        ASSERT_EQ(LiveCamera(), "CamaraRivales") << "at " << Time::time;
    }
}

INSTANTIATE_TEST_SUITE_P(Build, ShippedLevel, ::testing::ValuesIn(ShippedLevels()));
INSTANTIATE_TEST_SUITE_P(Build, TauntLevel, ::testing::ValuesIn(ShippedLevelsPlacing("Dialogos")));
INSTANTIATE_TEST_SUITE_P(Build, PoolLevel, ::testing::ValuesIn(ShippedLevelsPlacing("Piscina")));
// In the last two levels the sweeping obstacles keep the rivals busy for minutes.
INSTANTIATE_TEST_SUITE_P(Build, EarlyLevel, ::testing::Values(1, 2, 3));

}  // namespace
