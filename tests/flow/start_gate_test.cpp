/*
 * Pins down, frame by frame, when a tap starts the race and when a press on a selection button
 * holds it back. Taps go through the input queue, while a button's effect is produced by calling
 * its method at the frame where the finger would lift. The main gate decides 0.3 s (18 frames)
 * after a press and the pose gate 0.5 s (30 frames) after it, so a button call has to come before
 * that moment to count. A watcher component records the frames of both start events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ValoresEstaticos.h"
#include "flow/CheckBoton.h"
#include "flow/Intro.h"
#include "flow/SeleccionDePose.h"
#include "flow/TapToStartPrueba.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/TestGame.h"

namespace {

// Notes the frame of every race start.
class StartWatcher : public Component {
  public:
    std::vector<std::int64_t> main;
    std::vector<std::int64_t> pose;
    std::vector<bool> choosing;
    void OnEnable() override {
        Listen(TapToStartPrueba::iniciarCarrera, &StartWatcher::Main);
        Listen(Intro::inicioCarrera, &StartWatcher::Pose);
        Listen(SeleccionDePose::eligiendoPose, &StartWatcher::Choosing);
    }
    void Main() { main.push_back(Time::frameCount); }
    void Pose() { pose.push_back(Time::frameCount); }
    void Choosing(bool value) { choosing.push_back(value); }
};

class Gates : public ::testing::Test {
  protected:
    void TearDown() override { Prefs::Close(); }

    // A press at `frame` and its release two frames later.
    void TapAt(int frame) {
        game.engine.input().Queue({frame * TestGame::kFrame, true, {540, 900}});
        game.engine.input().Queue({(frame + 2) * TestGame::kFrame, false, {540, 900}});
    }
    // Plays up to `frame`: a selection button's wired call then happens there, as on the
    // release of its tap.
    void PlayTo(int frame) {
        while (game.frame() < frame)
            game.Frames(1);
    }

    // The engine has to be declared first: members are initialised in order of declaration, and
    // the ones below are created through it.
    TestGame game;
    StartWatcher* watcher = game.engine.CreateObject("watcher")->AddComponent<StartWatcher>();
    GameObject* gateObject = game.engine.CreateObject("gate");
    TapToStartPrueba* gate = gateObject->AddComponent<TapToStartPrueba>();
    CheckBoton* buttons = game.engine.CreateObject("buttons")->AddComponent<CheckBoton>();
};

TEST_F(Gates, ATapOnEmptyScreenStartsTheRace300MsAfterThePressOnce) {
    TapAt(10);
    TapAt(14);
    TapAt(20);  // three taps within 0.3 s
    game.Frames(120);
    // The press at 10 is decided at 10 + 18 = 28. The later presses would fall due at 32 and 38,
    // and a single entry shows that they start nothing more.
    EXPECT_EQ(watcher->main, (std::vector<std::int64_t>{28}));
    EXPECT_FALSE(gateObject->activeSelf());
    EXPECT_TRUE(gate->carreraIniciada());
    // The gate listens to this event while it is active; a count of zero shows that it let go when
    // it switched itself off.
    EXPECT_EQ(CheckBoton::botonPresionado.ListenerCount(), 0u);
}

TEST_F(Gates, AQuickTapOnASelectionButtonDoesNotStartTheRace) {
    TapAt(10);
    PlayTo(12);
    // The release at 12 comes before the check due at 28, so the check finds the button flag set.
    // The second tap repeats this with 42 and 58.
    buttons->CambiarSkin();
    TapAt(40);
    PlayTo(42);
    buttons->CambiarPoseEsposa();
    game.Frames(120);
    EXPECT_TRUE(watcher->main.empty());
    EXPECT_TRUE(gateObject->activeSelf());
}

TEST_F(Gates, TwoQuickTapsOnAButtonDoNotStartTheRace) {
    TapAt(10);
    PlayTo(12);
    buttons->CambiarSkin();
    TapAt(20);  // the first tap's reset runs at 30, before this tap's check at 38
    PlayTo(22);
    // This call at 22 has to keep the flag up past the reset left over from the first one, or the
    // check at 38 would take the tap for one on the empty screen.
    buttons->CambiarSkin();
    game.Frames(120);
    EXPECT_TRUE(watcher->main.empty());
}

TEST_F(Gates, AButtonHeldLongerThanTheCheckStillStartsTheRace) {
    // No release is queued: the check at 28 runs while the finger is still down, 12 frames before
    // the button's call at 40.
    game.engine.input().Queue({10 * TestGame::kFrame, true, {540, 900}});
    PlayTo(40);
    buttons->CambiarSkin();
    game.Frames(60);
    EXPECT_EQ(watcher->main, (std::vector<std::int64_t>{28}));
}

TEST_F(Gates, TheButtonFlagClearsAfter300Ms) {
    buttons->CambiarSkin();
    EXPECT_TRUE(gate->botonPresionado());
    game.Frames(18);
    EXPECT_TRUE(gate->botonPresionado());
    game.Frames(1);
    EXPECT_FALSE(gate->botonPresionado());
}

TEST_F(Gates, ThePoseFlowGateStartsHalfASecondAfterATapUnlessAChoiceIsUnderWay) {
    // With the main gate off, the pose gate is tested by itself.
    gateObject->SetActive(false);
    GameObject* intro = game.engine.CreateObject("intro");
    intro->AddComponent<Intro>();
    auto* carry = game.engine.CreateObject("carry")->AddComponent<SeleccionDePose>();
    TapAt(5);
    PlayTo(7);
    carry->BotonElegirPose();  // the carry-type button's release
    game.Frames(60);
    // The press at 5 would have started the race at 5 + 30 = 35, but the choice made at 7 holds it
    // back. The press at 80 meets no choice and starts it at 110.
    EXPECT_TRUE(watcher->pose.empty());
    EXPECT_EQ(watcher->choosing, (std::vector<bool>{true, false}));
    TapAt(80);
    game.Frames(60);
    EXPECT_EQ(watcher->pose, (std::vector<std::int64_t>{110}));
    EXPECT_TRUE(game.log.Contains("Se incio la carrera"));
    EXPECT_EQ(game.log.Count("False"), 2);  // the choice flag logged at each press
}

TEST_F(Gates, InAPoseFlowLevelTheCarryTypeButtonStartsNeitherGate) {
    // Both gates stand in a pose-flow level: the rivals and hammers set off on the main one.
    GameObject* intro = game.engine.CreateObject("intro");
    intro->AddComponent<Intro>();
    auto* carry = game.engine.CreateObject("carry")->AddComponent<SeleccionDePose>();
    TapAt(5);
    PlayTo(7);
    carry->BotonElegirPose();
    TapAt(15);  // a quick second tap on it
    PlayTo(17);
    carry->BotonElegirPose();
    game.Frames(90);
    EXPECT_TRUE(watcher->main.empty());
    EXPECT_TRUE(watcher->pose.empty());
    // Both gates answer the same press, each after its own delay: 120 + 18 = 138 and 120 + 30 =
    // 150.
    TapAt(120);
    game.Frames(60);
    EXPECT_EQ(watcher->main, (std::vector<std::int64_t>{138}));
    EXPECT_EQ(watcher->pose, (std::vector<std::int64_t>{150}));
}

TEST_F(Gates, TheCarryTypeCyclesThroughWhatIsUnlocked) {
    auto* carry = game.engine.CreateObject("carry")->AddComponent<SeleccionDePose>();
    std::vector<int> seen;
    for (int i = 0; i < 2; ++i) {
        carry->BotonElegirPose();
        seen.push_back(ValoresEstaticos::TipoDeCarga);
    }
    Prefs::SetInt("cargasDesbloqueada", 2);
    for (int i = 0; i < 4; ++i) {
        carry->BotonElegirPose();
        seen.push_back(ValoresEstaticos::TipoDeCarga);
    }
    // With nothing stored the two presses stay on type 0. With 2 stored, types 0 to 2 are open, so
    // four presses give 1, 2, 0 and 1.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 0, 1}));
}

}  // namespace
