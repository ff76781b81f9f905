#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/headless/ScriptedInput.h"
#include "core/ValoresEstaticos.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/EventLog.h"
#include "support/TestGame.h"

namespace {

// Whole levels played from their winning inputs, one after the other in one run.
class Finale : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(game.engine.LoadBuild(), ""); }
    void TearDown() override { Prefs::Close(); }

    // Loads level `index` and queues its winning input.
    void Start(int index) {
        ASSERT_EQ(game.engine.LoadSceneNow(index), "");
        start = Time::time;
        ScriptedInput script;
        const std::string file = "win/level" + std::to_string(index) + ".input";
        ASSERT_EQ(script.Load(TestGame::Fixture(file).string()), "");
        for (TouchEvent event : script.events()) {
            event.time += start;
            game.engine.input().Queue(event);
        }
    }
    // Plays level `index` from its winning input until its results screen is done.
    void Win(int index) {
        Start(index);
        const int before = Finales();
        while (Finales() == before && Time::time < start + 90.0) {
            game.Frames(1);
        }
        ASSERT_EQ(Finales(), before + 1);
        // The finger comes off the screen while the results show.
        game.engine.input().Queue({Time::time, false, {540, 960}});
        game.RunUntil(Time::time + 6.0);
    }
    // Levels finished so far: at the pool or in the mud pit.
    int Finales() const {
        return events.Count("Piscina.terminoNivel") + events.Count("Bailarines.terminoNivel");
    }
    GameObject* Active(const std::string& name) {
        GameObject* object = game.engine.Find(name);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }
    void TapOn(const std::string& name) {
        const Rect rect = game.engine.Find(name)->GetComponent<RectTransform>()->ScreenRect();
        const glm::vec2 at = rect.center();
        game.engine.input().Queue({Time::time + 0.05, true, at});
        game.engine.input().Queue({Time::time + 0.1, false, at});
        game.RunUntil(Time::time + 0.2);
    }

    TestGame game;
    EventLog events;
    double start = 0.0;
};

TEST_F(Finale, TheResultsShowTheLevelsMoneyAndTheNextLevelKeepsIt) {
    Win(1);
    ASSERT_NE(Active("Panel"), nullptr);
    EXPECT_EQ(events.Count("Dinero.dineroRecogido"), 5);
    EXPECT_EQ(game.engine.Find("DineroTxt")->GetComponent<Text>()->text, "+ 500");
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 500);
    TapOn("next");
    EXPECT_EQ(game.engine.ActiveScene(), 2);
    EXPECT_EQ(game.engine.Find("TextoDinero")->GetComponent<Text>()->text, "500");
}

TEST_F(Finale, FiveLevelsFillTheBarAndTheClaimUnlocksACarryTypeAndGoesOn) {
    // The five main-flow levels of the build: 1 to 4 and the last one.
    for (int level = 1; level <= 4; ++level) {
        Win(level);
        EXPECT_EQ(Active("claim"), nullptr) << level;
    }
    Win(8);
    EXPECT_EQ(game.engine.Find("Porcentaje")->GetComponent<Text>()->text, "100 %");
    ASSERT_NE(Active("claim"), nullptr);
    TapOn("claim");
    EXPECT_EQ(Prefs::GetInt("cargasDesbloqueada", 0), 1);
    EXPECT_EQ(game.engine.ActiveScene(), 0);  // past the last scene of the build: the boot scene
}

TEST_F(Finale, TheWholeGameFromTheBootSceneThroughTheLastLevel) {
    // The boot scene hands over to level 1; each level is won and its end screen's button
    // leads on, through both flows, to the last level.
    ASSERT_EQ(game.engine.LoadSceneNow(0), "");
    game.RunUntil(2.0);
    ASSERT_EQ(game.engine.ActiveScene(), 1);
    std::vector<int> played;
    for (int level = 1; level < game.engine.SceneCount(); ++level) {
        ASSERT_EQ(game.engine.ActiveScene(), level);
        played.push_back(level);
        Win(level);
        if (level + 1 == game.engine.SceneCount()) break;
        TapOn(Active("next") != nullptr ? "next" : "Siguiente");
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Finales(), 8);
}

TEST_F(Finale, AfterTwoClaimsTheBarNoLongerShows) {
    Prefs::SetInt("cargasDesbloqueada", 2);
    Win(2);
    EXPECT_NE(Active("next"), nullptr);
    EXPECT_EQ(Active("BarraDesbloqueo"), nullptr);
    EXPECT_EQ(Active("claim"), nullptr);
}

TEST_F(Finale, TheSlideAndPoolPartnersWearTheSelectedSkin) {
    Prefs::SetInt("skin", 2);
    ASSERT_EQ(game.engine.LoadSceneNow(3), "");
    EXPECT_TRUE(game.engine.Find("EsposaPeloNegro")->activeSelf());
    Win(3);
    EXPECT_NE(Active("EsposaPiscina2"), nullptr);
    EXPECT_EQ(Active("EsposaPiscina0"), nullptr);
    EXPECT_FALSE(game.engine.Find("EsposaTobogan2")->activeSelf());  // hidden again at the pool
}

TEST_F(Finale, ALostRaceShowsTheFailurePanelOnceAndRetryReloadsTheLevel) {
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    game.engine.input().Queue({0.3, true, {540, 1200}});
    game.engine.input().Queue({0.4, false, {540, 1200}});
    game.RunUntil(70.0);
    EXPECT_GE(events.Count("EnemigosPrueba.llegoAlaMeta"), 1);
    ASSERT_NE(Active("PanelFallo"), nullptr);
    TapOn("Reintentar");
    EXPECT_EQ(game.engine.ActiveScene(), 1);
    EXPECT_EQ(game.log.Count("scene 1 loaded"), 2);
    EXPECT_EQ(Active("PanelFallo"), nullptr);
}

// A player whose stored total is near the largest amount: the total stops there, in both
// flows' banking (the pool end of the main flow, the finish line of the pose flow), and the
// counter never shows a smaller or a negative number on the way.
class RichPlayer : public Finale, public ::testing::WithParamInterface<int> {};

TEST_P(RichPlayer, TheTotalStopsAtTheLargestAmountAndTheCounterNeverGoesDown) {
    constexpr long long kLargest = std::numeric_limits<int>::max();
    Prefs::SetInt("dineroTotal5", 2147483600);
    Start(GetParam());
    long long shown = 2147483600;
    while (Finales() == 0 && Time::time < start + 90.0) {
        game.Frames(1);
        GameObject* counter = Active("TextoDinero");
        if (counter == nullptr) continue;
        const long long now = std::stoll(counter->GetComponent<Text>()->text);
        EXPECT_GE(now, shown) << "at " << Time::time;
        EXPECT_LE(now, kLargest) << "at " << Time::time;
        shown = now;
    }
    ASSERT_EQ(Finales(), 1);
    EXPECT_GT(events.Count("Dinero.dineroRecogido"), 0);
    EXPECT_EQ(shown, kLargest);
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), kLargest);
}

INSTANTIATE_TEST_SUITE_P(BothFlows, RichPlayer, ::testing::Values(1, 5));

}  // namespace
