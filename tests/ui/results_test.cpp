/*
 * Drives the level-end results screen frame by frame and checks when its elements appear, how the
 * unlock bar and its label grow, and what claiming a carry type does. Most tests load a scene,
 * raise the level-end event and then run to offsets from that moment, so the expected times do not
 * depend on how long the scene ran before. Bar progress lives in static counters that carry over
 * from one scene load to the next, while the number of unlocked carry types is stored in Prefs.
 * Later tests call the claim component directly, without playing a level, and the last suite
 * checks the pop-in animation on a bare object.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ValoresEstaticos.h"
#include "finales/Piscina.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/TestGame.h"
#include "ui/BotonClaimNow.h"
#include "ui/SliderPose.h"
#include "ui/TweenElementosUIFinal.h"

namespace {

// One frame step. Tests run to an event's time minus kFrame, check that nothing has changed yet,
// then advance a single frame and check that it has, which pins the event to an exact frame.
constexpr double kFrame = TestGame::kFrame;

// A build of the boot scene and nine copies of one results screen, so that scene 8 is not the
// last one.
class Results : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Close();
        ASSERT_EQ(game.engine.LoadBuild(), "");
    }
    void TearDown() override { Prefs::Close(); }

    void Load(int index) { ASSERT_EQ(game.engine.LoadSceneNow(index), ""); }
    // Uses EXPECT because ASSERT can only be used in functions returning void; the missing name
    // goes into the failure message.
    GameObject* Get(const std::string& name) {
        GameObject* object = game.engine.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    // Relies on Find also returning inactive objects: the tests look up Panel and Claim by name
    // while they are still hidden.
    bool Active(const std::string& name) { return Get(name)->activeSelf(); }
    std::string Label() { return Get("Porcentaje")->GetComponent<Text>()->text; }
    float Fill() { return Get("Barra")->GetComponent<Image>()->fillAmount; }
    // The pool finale ends the level now; returns that moment.
    double EndLevel() {
        Piscina::terminoNivel.Raise();
        return Time::time;
    }
    // Plays a level's results screen through to the end of the bar's growth.
    void PlayResults(int index) {
        Load(index);
        game.Frames(2);
        const double end = EndLevel();
        game.RunUntil(end + 6.0);
    }

    // Being a member, it is built before SetUp runs and destroyed after TearDown, so both
    // Prefs::Close calls happen while the game exists.
    TestGame game{TestGame::Fixture("ui/root")};
};

TEST_F(Results, PanelAtThreeSecondsBarAtFiveFullStepAtFiveAndAHalf) {
    Load(1);
    game.RunUntil(1.0);
    const double end = EndLevel();

    game.RunUntil(end + 3.0 - kFrame);
    EXPECT_FALSE(Active("Panel"));
    game.Frames(1);
    EXPECT_TRUE(Active("Panel"));
    EXPECT_DOUBLE_EQ(Time::time, end + 3.0);

    game.RunUntil(end + 5.0 - kFrame);
    EXPECT_TRUE(Active("Tabla"));
    EXPECT_FALSE(Active("Siguiente"));
    EXPECT_FALSE(Active("Barra"));
    game.Frames(1);
    for (const char* gone : {"Tabla", "DineroImg", "DineroTxt"})
        EXPECT_FALSE(Active(gone)) << gone;
    for (const char* shown : {"Siguiente", "Barra", "Marco"})
        EXPECT_TRUE(Active(shown)) << shown;
    EXPECT_EQ(Label(), "0 %");

    // One frame before the growth ends, both fill and label must still be short of 20 percent; the
    // next frame must land on it.
    game.RunUntil(end + 5.5 - kFrame);
    EXPECT_LT(Fill(), 0.2f);
    EXPECT_NE(Label(), "20 %");
    game.Frames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_EQ(Label(), "20 %");
    EXPECT_FALSE(Active("Claim"));
    // The log shows "False" for a bar that is not full; "True" and "entro aca" belong to the level
    // that fills it.
    EXPECT_TRUE(game.log.Contains("False"));
    EXPECT_FALSE(game.log.Contains("entro aca"));
}

struct Completed {
    const char* from;  // the label as the bar starts
    const char* to;    // and as it ends
    bool claim;
    // Zero on the level that reaches 100 %, because the counters have already wrapped by the time
    // the label shows the full bar.
    int progreso;  // both unlock counters after the level
};

TEST_F(Results, FiveLevelsFillTheBarOnceAndTheSixthStartsAgain) {
    const std::vector<Completed> levels = {
        {"0 %", "20 %", false, 20},  {"20 %", "40 %", false, 40}, {"40 %", "60 %", false, 60},
        {"60 %", "80 %", false, 80}, {"80 %", "100 %", true, 0},  {"0 %", "20 %", false, 20},
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // Cycles through scenes 1 to 5, so the sixth level (i = 5) plays scene 1 again. Its bar
        // starts at "0 %" because the counters wrapped, not because a new scene was loaded.
        Load(static_cast<int>(i % 5) + 1);
        game.Frames(2);
        const double end = EndLevel();
        game.RunUntil(end + 5.0);
        EXPECT_EQ(Label(), levels[i].from);
        game.RunUntil(end + 5.5);
        EXPECT_EQ(Label(), levels[i].to);
        // stof stops at the first character that is not part of a number, so "20 %" parses as 20
        // and gives a fill of 0.2.
        EXPECT_FLOAT_EQ(Fill(), std::stof(levels[i].to) / 100.0f);
        EXPECT_EQ(Active("Claim"), levels[i].claim);
        EXPECT_EQ(ValoresEstaticos::ProgresoDesbloqueo, levels[i].progreso);
        EXPECT_EQ(ValoresEstaticos::progresoTween, levels[i].progreso);
    }
    EXPECT_EQ(game.log.Count("entro aca"), 1);
    EXPECT_EQ(game.log.Count("True"), 1);
}

TEST_F(Results, LeavingWhileTheBarGrowsKeepsBarAndProgressTogether) {
    Load(1);
    game.Frames(2);
    double end = EndLevel();
    game.RunUntil(end + 5.2);  // the next-level button is pressed mid-growth
    // Growth was cut off at 5.2 s, before the bar reached 20 percent. The next screen must still
    // start from "20 %" and end on "40 %", so a level counts in full even when its animation is
    // abandoned.
    Load(2);
    game.Frames(2);
    end = EndLevel();
    game.RunUntil(end + 5.0);
    EXPECT_EQ(Label(), "20 %");
    game.RunUntil(end + 5.5);
    EXPECT_EQ(Label(), "40 %");
    EXPECT_EQ(ValoresEstaticos::ProgresoDesbloqueo, 40);
    EXPECT_EQ(ValoresEstaticos::progresoTween, 40);
}

// A stored count and whether the bar is still shown for it: 0 and 1 keep it, 2 and above hide it.
struct StoredCargas {
    int cargas;
    bool bar;
};

class CargasGuardadas : public Results, public ::testing::WithParamInterface<StoredCargas> {};

TEST_P(CargasGuardadas, AboveOneHideBarAndClaimButTheLevelStillCounts) {
    Prefs::SetInt("cargasDesbloqueada", GetParam().cargas);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayResults(level);
        EXPECT_TRUE(Active("Siguiente"));
        EXPECT_FALSE(Active("Tabla"));
        EXPECT_FALSE(Active("DineroTxt"));
        EXPECT_EQ(Active("Barra"), GetParam().bar);
        EXPECT_EQ(Active("Marco"), GetParam().bar);
        EXPECT_EQ(Active("Claim"), GetParam().bar && level == 5);
        // Evaluated left to right: level 3 gives 60 and level 5 gives 100 % 100 = 0. This counter
        // advances whether or not the bar is shown.
        EXPECT_EQ(ValoresEstaticos::ProgresoDesbloqueo, level * 20 % 100);
        // With the bar hidden nothing grows, so the tween's own counter stays at 0 while
        // ProgresoDesbloqueo moves on.
        EXPECT_EQ(ValoresEstaticos::progresoTween, GetParam().bar ? level * 20 % 100 : 0);
    }
    EXPECT_EQ(game.log.Count("entro aca"), GetParam().bar ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, CargasGuardadas,
                         ::testing::Values(StoredCargas{0, true}, StoredCargas{1, true},
                                           StoredCargas{2, false}, StoredCargas{7, false}),
                         [](const auto& info) { return std::to_string(info.param.cargas); });

TEST_F(Results, TappingTheClaimOfTheFifthLevelUnlocksACarryTypeAndGoesOn) {
    for (int level = 1; level <= 5; ++level)
        PlayResults(level);
    ASSERT_TRUE(Active("Claim"));
    // It has popped in by now; a tap on it (the next-level button is elsewhere).
    const double now = Time::time;
    // Press and release are queued two frames apart, at frames 1 and 3, and the four frames run
    // below take in both. The claim then moves on from scene 5 to scene 6.
    game.engine.input().Queue({now + kFrame, true, {540.0f, 760.0f}});
    game.engine.input().Queue({now + 3 * kFrame, false, {540.0f, 760.0f}});
    game.Frames(4);
    // The -1 default tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("cargasDesbloqueada", -1), 1);
    EXPECT_EQ(ValoresEstaticos::CargasDesbloqueadas, 1);
    EXPECT_EQ(game.engine.ActiveScene(), 6);
}

BotonClaimNow* Claim(TestGame& game) {
    return game.engine.Find("Claim")->GetComponent<BotonClaimNow>();
}

TEST_F(Results, EachClaimUnlocksOneMoreCarryTypeUpToTwo) {
    std::vector<int> stored;
    std::vector<int> values;
    Load(3);
    for (int claim = 0; claim < 3; ++claim) {
        // The button is looked up afresh on each pass because the previous claim has loaded
        // another scene. Starting at scene 3, three claims lead through 4 and 5 to 6.
        Claim(game)->Desbloquear();
        game.Frames(1);
        stored.push_back(Prefs::GetInt("cargasDesbloqueada", -1));
        values.push_back(ValoresEstaticos::CargasDesbloqueadas);
    }
    // The third claim finds 2 already stored and leaves the count there, yet still goes on to the
    // next scene.
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(game.engine.ActiveScene(), 6);
}

// A negative count becomes 1, as a first claim would. At 2 or more the claim writes neither place,
// so the static value keeps its initial 0 even though Prefs holds 2 or 9.
struct OddCount {
    int stored;
    int after;
    int value;  // CargasDesbloqueadas after the claim
};

class OddCounts : public Results, public ::testing::WithParamInterface<OddCount> {};

TEST_P(OddCounts, BecomeOneOrAreLeftAlone) {
    Prefs::SetInt("cargasDesbloqueada", GetParam().stored);
    Load(1);
    // No frame is run before the checks, so the count has to be updated within the call itself;
    // only the scene change waits.
    Claim(game)->Desbloquear();
    EXPECT_EQ(Prefs::GetInt("cargasDesbloqueada", -1), GetParam().after);
    EXPECT_EQ(ValoresEstaticos::CargasDesbloqueadas, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Stored, OddCounts,
                         ::testing::Values(OddCount{-3, 1, 1}, OddCount{2, 2, 0},
                                           OddCount{9, 9, 0}),
                         [](const auto& info) {
                             const int stored = info.param.stored;
                             // Test names may not contain a minus sign, so -3 becomes "Minus3".
                             return (stored < 0 ? "Minus" : "") + std::to_string(std::abs(stored));
                         });

struct SceneStep {
    int from;
    int to;
};

class ClaimScene : public Results, public ::testing::WithParamInterface<SceneStep> {};

TEST_P(ClaimScene, GoesOnAndWrapsToTheBootScene) {
    Load(GetParam().from);
    Claim(game)->Desbloquear();
    EXPECT_EQ(game.engine.ActiveScene(), GetParam().from);  // at the end of the frame
    game.Frames(1);
    EXPECT_EQ(game.engine.ActiveScene(), GetParam().to);
}

// Scene 8 goes back to 0 although scene 9 exists, so the wrap is tied to the scene index and not
// to the end of the build.
INSTANTIATE_TEST_SUITE_P(Build, ClaimScene,
                         ::testing::Values(SceneStep{3, 4}, SceneStep{7, 8}, SceneStep{8, 0},
                                           SceneStep{9, 0}),
                         [](const auto& info) { return "From" + std::to_string(info.param.from); });

// What pops in, and how it is started.
struct PopIn {
    const char* name;
    void (*start)(GameObject& element);
};

class PopIns : public ::testing::TestWithParam<PopIn> {};

TEST_P(PopIns, OvershootAndSettleOnTheScaleAtTheEnd) {
    TestGame game;
    GameObject* element = game.engine.CreateObject("Elemento");
    element->transform.localScale = glm::vec3(0.0f);
    // Starts the clock away from zero, so a pop-in that measured from time 0 instead of from its
    // start would fail.
    game.RunUntil(0.5);
    const double start = Time::time;
    GetParam().start(*element);

    // The delay of 0.2 s is over here but the scale must still be zero; growth takes the next 0.5
    // s and ends at start + 0.7.
    game.RunUntil(start + 0.2);
    EXPECT_EQ(element->transform.localScale, glm::vec3(0.0f));
    float highest = 0.0f;
    // Half a frame of slack keeps rounding in the accumulated time from adding an extra frame.
    // Inside the loop the scale may pass 1.5 but must not equal it on a frame, so the exact value
    // is reached only at the end.
    while (Time::time < start + 0.7 - kFrame / 2) {
        EXPECT_NE(element->transform.localScale.x, 1.5f) << "at " << Time::time;
        game.Frames(1);
        highest = std::max(highest, element->transform.localScale.x);
    }
    EXPECT_NEAR(Time::time, start + 0.7, 1e-9);
    EXPECT_EQ(element->transform.localScale, glm::vec3(1.5f));
    EXPECT_GT(highest, 1.5f);
    game.Frames(10);
    EXPECT_EQ(element->transform.localScale, glm::vec3(1.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Elements, PopIns,
    ::testing::Values(PopIn{"ElementOnEnable",
                            [](GameObject& element) {
                                // Deactivated first so that the fields are set before the element
                                // is enabled; SetActive(true) then starts the animation with these
                                // values.
                                element.SetActive(false);
                                auto* pop = element.AddComponent<TweenElementosUIFinal>();
                                pop->escala = 1.5f;
                                pop->duracion = 0.5f;
                                pop->delay = 0.2f;
                                element.SetActive(true);
                            }},
                      PopIn{"ClaimButtonTween",
                            [](GameObject& element) {
                                // The component sits on a separate holder and scales the object
                                // that boton points to, and it starts through an explicit Tween
                                // call instead of on enabling.
                                GameObject* holder = Engine::Current().CreateObject("Claim");
                                auto* claim = holder->AddComponent<BotonClaimNow>();
                                claim->escala = 1.5f;
                                claim->duracion = 0.5f;
                                claim->delay = 0.2f;
                                claim->boton = &element;
                                claim->Tween();
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
