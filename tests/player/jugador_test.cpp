/*
 * Checks what the runner does on contact with bills, obstacles and the finish, and which partner
 * model it carries. Tests load a small level, call OnTriggerEnter directly with an object on the
 * wanted layer, and step frames to let the delayed respawn happen. Contacts act on the path
 * follower, the control, the collider and the animators, while money and carry type pass through
 * static values and the stored preferences. After a respawn, contacts are ignored until the
 * control's `respawned` flag is cleared. JugadorBETA and finalbonus are runner variants with
 * simpler rules, tested on a level of their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ValoresEstaticos.h"
#include "flow/Intro.h"
#include "flow/SeleccionDePose.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "player/Jugador.h"
#include "player/JugadorBETA.h"
#include "player/MovimientoJugador.h"
#include "player/finalbonus.h"
#include "rivals/Enemigos.h"
#include "support/EventLog.h"
#include "support/TestGame.h"
#include "support/Touchable.h"

namespace {

// The time between a knock-down and the respawn.
constexpr int kTwoSeconds = 120;  // frames at 60 per second

struct PoseRunner {
    // The carry type is stored before the level is loaded, because the runner picks its partner
    // from the stored value when it comes up.
    explicit PoseRunner(int storedCarry = 0) {
        Prefs::Close();
        Prefs::SetInt("tipoDeCarga", storedCarry);
        loaded = game.LoadFixture("poseflow/runner.json");
        runner = game.engine.Find("Jugador");
        // On a failed load the pointers stay null and `loaded` holds the reason, so tests should
        // check it before they use them.
        if (runner == nullptr) return;
        jugador = runner->GetComponent<Jugador>();
        follower = runner->GetComponent<PathFollower>();
        control = runner->GetComponent<MovimientoJugador>();
        anim = runner->GetComponent<Animator>();
        collider = runner->GetComponent<CapsuleCollider>();
        // One frame lets the components start before a test touches anything.
        game.Frames(1);
    }
    // Searches direct children only and gives null when there is none of that name; Partner relies
    // on the child being there.
    GameObject* Child(const std::string& name) const {
        for (GameObject* child : runner->children()) {
            if (child->name == name) return child;
        }
        return nullptr;
    }
    Animator* Partner(int i) const {
        return Child("Esposa" + std::to_string(i))->GetComponent<Animator>();
    }
    // Bypasses physics, so a contact arrives even while the runner's collider is off. The object
    // made for it stays in the scene and counts among the engine's objects.
    void Touch(int layer) { jugador->OnTriggerEnter(Touchable(game.engine, layer)); }
    // Frames until the follower leaves `percent`, at most `limit`.
    int FramesUntilMoved(double percent, int limit) {
        // Counts from 1, so the result is the number of frames run, including the one that moved;
        // -1 means it never moved. The exact comparison works because a standing follower keeps
        // the very same value.
        for (int i = 1; i <= limit; ++i) {
            game.Frames(1);
            if (follower->percent() != percent) return i;
        }
        return -1;
    }
    void Press() {
        // The touch is stamped one frame ahead of the current time, and two frames are run so that
        // it is both delivered and acted on.
        game.engine.input().Queue({Time::time + TestGame::kFrame, true, {540, 900}});
        game.Frames(2);
    }

    TestGame game;
    EventLog events;
    std::string loaded;
    GameObject* runner = nullptr;
    Jugador* jugador = nullptr;
    PathFollower* follower = nullptr;
    MovimientoJugador* control = nullptr;
    Animator* anim = nullptr;
    CapsuleCollider* collider = nullptr;
};

TEST(Jugador, TheFinishAddsAHundredPerBillToTheStoredTotalAndWins) {
    PoseRunner scene;
    ASSERT_EQ(scene.loaded, "");
    // Written after the level has loaded, so the finish must read the stored total when it adds to
    // it: 500 + 3 * 100 = 800.
    Prefs::SetInt("dineroTotal5", 500);
    for (int i = 0; i < 3; ++i)
        scene.Touch(20);
    EXPECT_TRUE(scene.collider->enabled());  // bills leave the runner's collider on
    // Kept in a reference because its object is inspected after the contact. It is only marked for
    // destruction, so it still exists then.
    Collider& meta = Touchable(scene.game.engine, 3);
    scene.jugador->OnTriggerEnter(meta);

    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, 300);
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 800);
    EXPECT_EQ(scene.events.Count("Jugador.llegoMeta"), 1);
    EXPECT_TRUE(meta.gameObject().IsMarkedForDestroy());
    EXPECT_TRUE(GameManager::Instancia()->llegoAlaMeta());
    // The running model gives way to the two winning ones.
    EXPECT_FALSE(scene.Child("Corriendo")->activeSelf());
    EXPECT_TRUE(scene.Child("Gana1")->activeSelf());
    EXPECT_TRUE(scene.Child("Gana2")->activeSelf());
    EXPECT_FALSE(scene.follower->follow);
    EXPECT_FALSE(scene.control->enabled());
    EXPECT_FALSE(scene.collider->enabled());
}

TEST(Jugador, AFinishAfterARivalWonSettlesTheMoneyWithoutAWin) {
    PoseRunner scene;
    ASSERT_EQ(scene.loaded, "");
    // The order matters: the race starts, the runner collects a bill and is knocked down, and only
    // then does the rival win.
    Intro::inicioCarrera.Raise();
    scene.Touch(20);
    scene.Touch(9);  // down when the rival wins: the respawn still gives the finger back
    Enemigos::llegoAlaMeta.Raise(true);
    EXPECT_TRUE(scene.jugador->perdioLaCarrera);
    EXPECT_FALSE(scene.control->enabled());
    // The respawn was already under way when the race was lost, and it must still hand the control
    // back or the runner would be stuck.
    scene.game.Frames(kTwoSeconds);
    EXPECT_TRUE(scene.control->enabled());
    // Without this press the finish would be ignored like any other contact after a respawn.
    scene.Press();
    // Set by hand so that the check below proves the finish clears it.
    scene.anim->SetBool("Correr", true);
    scene.Touch(3);

    // The one bill is paid out although the race was lost; the game manager, however, must not
    // record a finish and the winning models stay hidden.
    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, 100);
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 100);
    EXPECT_EQ(scene.events.Count("Jugador.llegoMeta"), 1);
    EXPECT_TRUE(scene.game.log.Contains("perdio la carrera"));
    EXPECT_FALSE(scene.anim->GetBool("Correr"));
    EXPECT_FALSE(GameManager::Instancia()->llegoAlaMeta());
    EXPECT_TRUE(scene.Child("Corriendo")->activeSelf());
    EXPECT_FALSE(scene.Child("Gana1")->activeSelf());
}

TEST(Jugador, EachObstacleLayerKnocksDownAndRestartsAtItsOwnPercent) {
    struct Case {
        int layer;
        std::optional<double> restart;  // none: not an obstacle
        bool colliderStaysOn;
    };
    // Layers may share a restart point: 9 and 16 both lead to 0.4, and 15, 17 and 19 to 0.85. The
    // rows without one are the counter-check that the runner keeps its collider, control and
    // movement.
    const std::vector<Case> cases = {
        {6, 0.877, false},
        {7, 0.113, false},
        {8, 0.935, false},
        {9, 0.4, false},
        {15, 0.85, false},
        {16, 0.4, false},
        {17, 0.85, false},
        {18, 0.15, false},
        {19, 0.85, false},
        {21, 0.943, false},
        {22, 0.64, false},
        {0, std::nullopt, true},
        // A camera, crowd or water volume leaves the runner as it is: the level stays winnable.
        {13, std::nullopt, true},
        {10, std::nullopt, true},
        {14, std::nullopt, true},
        {4, std::nullopt, true},
        {25, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        // A new scene for each layer, since a knock-down changes nearly everything checked here.
        PoseRunner scene;
        ASSERT_EQ(scene.loaded, "");
        scene.follower->SetFollow(true);
        scene.anim->SetBool("Correr", true);
        // Taken before the contact, so the touched object itself is counted as one of the two that
        // are added.
        const std::size_t objectsBefore = scene.game.engine.objects().size();
        scene.Touch(c.layer);
        EXPECT_TRUE(scene.game.log.Contains(std::to_string(c.layer)));
        EXPECT_EQ(scene.collider->enabled(), c.colliderStaysOn);
        if (!c.restart) {
            EXPECT_TRUE(scene.follower->follow);
            EXPECT_TRUE(scene.control->enabled());
            EXPECT_FALSE(scene.anim->GetBool("CaerHaciaDelante"));
            // Runs a little past the respawn delay, to catch a respawn that was wrongly scheduled.
            scene.game.Frames(kTwoSeconds + 5);
            EXPECT_FALSE(scene.control->respawned);  // no respawn came
            continue;
        }
        EXPECT_FALSE(scene.follower->follow);
        EXPECT_FALSE(scene.control->enabled());
        EXPECT_TRUE(scene.anim->GetBool("CaerHaciaDelante"));
        EXPECT_TRUE(scene.Partner(0)->GetBool("CaerseDeEspaldas"));
        EXPECT_EQ(scene.game.engine.objects().size(), objectsBefore + 2);  // contact + hit effect
        // The newest object is at the back of the list, which makes it the hit effect; it appears
        // above the ground.
        EXPECT_NEAR(scene.game.engine.objects().back()->transform.position().y, 1.25f, 1e-4f);

        // The runner begins at percent 1 and must stay there for the whole fall. The first change
        // comes on frame 120 exactly, neither earlier nor later.
        EXPECT_EQ(scene.FramesUntilMoved(1.0, kTwoSeconds + 5), kTwoSeconds);
        EXPECT_NEAR(scene.follower->percent(), *c.restart, 1e-9);
        // It is put at the restart point but does not run on by itself; that takes a press.
        EXPECT_FALSE(scene.follower->follow);
        EXPECT_FALSE(scene.anim->GetBool("Correr"));
        EXPECT_FALSE(scene.anim->GetBool("CaerHaciaDelante"));
        EXPECT_FALSE(scene.Partner(0)->GetBool("CaerseDeEspaldas"));
        EXPECT_TRUE(scene.control->enabled());
        EXPECT_TRUE(scene.collider->enabled());
        EXPECT_TRUE(scene.control->respawned);
    }
}

TEST(Jugador, AfterARespawnEveryContactIsIgnoredUntilTheNextPress) {
    PoseRunner scene;
    ASSERT_EQ(scene.loaded, "");
    Intro::inicioCarrera.Raise();
    scene.Touch(18);
    scene.game.Frames(kTwoSeconds);
    ASSERT_NEAR(scene.follower->percent(), 0.15, 1e-9);
    scene.game.Frames(30);
    EXPECT_NEAR(scene.follower->percent(), 0.15, 1e-9);  // stands until pressed

    // A bill, an obstacle and the finish: none may count while the runner stands where it was put
    // back.
    scene.Touch(20);
    scene.Touch(7);
    scene.Touch(3);
    EXPECT_EQ(scene.jugador->billetesRecogidos, 0);
    EXPECT_TRUE(scene.control->enabled());
    EXPECT_TRUE(scene.collider->enabled());
    EXPECT_EQ(scene.events.Count("Jugador.llegoMeta"), 0);

    scene.Press();
    EXPECT_FALSE(scene.control->respawned);
    // The percent falls from 1 towards 0 as the runner advances, so a smaller value means it is
    // moving forward.
    EXPECT_LT(scene.follower->percent(), 0.15);
    scene.Touch(20);
    EXPECT_EQ(scene.jugador->billetesRecogidos, 1);
}

TEST(Jugador, OnlyTheFirstObstacleLayerWritesItsOwnLine) {
    PoseRunner scene;
    ASSERT_EQ(scene.loaded, "");
    scene.Touch(7);
    EXPECT_FALSE(scene.game.log.Contains("primer obstaculo"));
    scene.game.Frames(kTwoSeconds);
    // Cleared by hand in place of a press; otherwise the second contact would be ignored and write
    // nothing.
    scene.control->respawned = false;
    scene.Touch(6);
    // Counting shows that the line appears exactly once, and the check above that layer 7 did not
    // write it.
    EXPECT_EQ(scene.game.log.Count("primer obstaculo"), 1);
}

TEST(Jugador, ThePoseButtonShowsAndStoresTheNewPartnerWhoThenFallsOnAHit) {
    PoseRunner scene;
    ASSERT_EQ(scene.loaded, "");
    // The new type goes into the static value first, because the event carries no value and the
    // runner reads it from there.
    ValoresEstaticos::TipoDeCarga = 2;
    SeleccionDePose::cambiarPose.Raise();
    EXPECT_EQ(scene.jugador->tipoDeCargaActual, 2);
    // The fallback of -1 makes a missing entry fail instead of passing as a carry type.
    EXPECT_EQ(Prefs::GetInt("tipoDeCarga", -1), 2);
    EXPECT_FALSE(scene.Child("Esposa0")->activeSelf());
    EXPECT_TRUE(scene.Child("Esposa2")->activeSelf());
    // The fall must go to the partner now shown; partner 0, shown before the change, must not be
    // told to fall.
    scene.Touch(8);
    EXPECT_TRUE(scene.Partner(2)->GetBool("CaerseDeEspaldas"));
    EXPECT_FALSE(scene.Partner(0)->GetBool("CaerseDeEspaldas"));
}

struct StoredCarry {
    const char* name;
    int stored;
    // Index of the partner expected to be visible, from 0 to 2.
    int shown;
};

class TheStoredCarryType : public ::testing::TestWithParam<StoredCarry> {};

// There are three models, so stored values from 0 to 2 are used as they are, while 3 and -1 both
// fall back to 0. The corrected value is also written to the static one, not just used for the
// display.
TEST_P(TheStoredCarryType, PicksThePartnerShownAndOneOutOfRangeShowsTheFirst) {
    PoseRunner scene(GetParam().stored);
    ASSERT_EQ(scene.loaded, "");
    const int shown = GetParam().shown;
    EXPECT_EQ(scene.jugador->tipoDeCargaActual, shown);
    // The carry-type button cycles on from the partner shown, also after a restart.
    EXPECT_EQ(ValoresEstaticos::TipoDeCarga, shown);
    // Exactly one of the three partners may be active.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene.Child("Esposa" + std::to_string(i))->activeSelf(), i == shown);
}

INSTANTIATE_TEST_SUITE_P(Jugador, TheStoredCarryType,
                         ::testing::Values(StoredCarry{"First", 0, 0}, StoredCarry{"Second", 1, 1},
                                           StoredCarry{"Third", 2, 2},
                                           StoredCarry{"BeyondTheModels", 3, 0},
                                           StoredCarry{"Negative", -1, 0}),
                         [](const ::testing::TestParamInfo<StoredCarry>& info) {
                             return std::string(info.param.name);
                         });

TEST(Jugador, ACarryTypeWithNoModelShowsTheFirstPartner) {
    PoseRunner scene;
    // Unlike the stored values above, this one arrives while the level is running, and the same
    // fallback must apply.
    ValoresEstaticos::TipoDeCarga = 9;  // a carry type with no model: the first one again
    SeleccionDePose::cambiarPose.Raise();
    EXPECT_EQ(scene.jugador->tipoDeCargaActual, 0);
    EXPECT_TRUE(scene.Child("Esposa0")->activeSelf());
}

struct BetaLayer {
    const char* name;
    int layer;
    double restart;  // 1: not a restart layer, the runner runs on where it is
};

class JugadorBETALayer : public ::testing::TestWithParam<BetaLayer> {};

TEST_P(JugadorBETALayer, OnlyTheFourObstacleLayersRestartAtOnceWithoutAFall) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("poseflow/variants.json"), "");
    GameObject* runner = game.engine.Find("Beta");
    game.Frames(1);
    auto* follower = runner->GetComponent<PathFollower>();
    follower->SetFollow(true);
    // No frame runs between this contact and the checks, so a restart has to happen within the
    // call itself. For the same reason a runner that goes on is still exactly at 1.
    runner->GetComponent<JugadorBETA>()->OnTriggerEnter(Touchable(game.engine, GetParam().layer));
    EXPECT_NEAR(follower->percent(), GetParam().restart, 1e-9);
    EXPECT_EQ(follower->follow, GetParam().restart == 1.0);
    // Unlike Jugador, this variant never takes the control away on an obstacle and plays no fall.
    EXPECT_TRUE(runner->GetComponent<MovimientoJugador>()->enabled());
    EXPECT_FALSE(runner->GetComponent<Animator>()->GetBool("CaerHaciaDelante"));
}

// The points are partly its own: layer 6 restarts at 0.739 here but at 0.877 for Jugador, and
// layer 9 at 0.631 instead of 0.4. Layers 7 and 8 agree. Layer 15, an obstacle for Jugador, does
// nothing here.
INSTANTIATE_TEST_SUITE_P(
    Layers, JugadorBETALayer,
    ::testing::Values(BetaLayer{"Obstaculo", 6, 0.739}, BetaLayer{"ObstaculoExplosion", 7, 0.113},
                      BetaLayer{"Obstaculo8", 8, 0.935}, BetaLayer{"Obstaculo9", 9, 0.631},
                      BetaLayer{"Obstaculo15", 15, 1.0}, BetaLayer{"Billete", 20, 1.0}),
    [](const ::testing::TestParamInfo<BetaLayer>& info) { return std::string(info.param.name); });

TEST(JugadorBETA, TheFinishCompletesTheLevelAndDances) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("poseflow/variants.json"), "");
    GameObject* runner = game.engine.Find("Beta");
    game.Frames(1);
    runner->GetComponent<PathFollower>()->SetFollow(true);
    runner->GetComponent<JugadorBETA>()->OnTriggerEnter(Touchable(game.engine, 3));
    EXPECT_TRUE(GameManager::Instancia()->llegoAlaMeta());
    EXPECT_FALSE(runner->GetComponent<PathFollower>()->follow);
    EXPECT_FALSE(runner->GetComponent<MovimientoJugador>()->enabled());
    // The win is shown by an animation parameter, not by exchanging child models as Jugador does.
    EXPECT_TRUE(runner->GetComponent<Animator>()->GetBool("Bailar"));
}

TEST(finalbonus, AnyContactCompletesTheLevelAndLeavesTheFollowerAlone) {
    // None of these is the finish layer 3, which shows that the layer is not looked at.
    for (int layer : {0, 6, 25}) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        TestGame game;
        ASSERT_EQ(game.LoadFixture("poseflow/variants.json"), "");
        GameObject* runner = game.engine.Find("Bonus");
        game.Frames(1);
        runner->GetComponent<PathFollower>()->SetFollow(true);
        runner->GetComponent<finalbonus>()->OnTriggerEnter(Touchable(game.engine, layer));
        EXPECT_TRUE(game.log.Contains("LLEGO A LA META"));
        EXPECT_TRUE(GameManager::Instancia()->llegoAlaMeta());
        EXPECT_FALSE(runner->GetComponent<MovimientoJugador>()->enabled());
        // The path follower runs on, where the other two runners stop theirs at the finish.
        EXPECT_TRUE(runner->GetComponent<PathFollower>()->follow);
        // The children are taken by position: the first is hidden and the next two are shown, so
        // their order in the level matters.
        EXPECT_FALSE(runner->children()[0]->activeSelf());
        EXPECT_TRUE(runner->children()[1]->activeSelf());
        EXPECT_TRUE(runner->children()[2]->activeSelf());
    }
}

TEST(Jugador, ALevelGivingFewerThanThreePartnerModelsIsRejected) {
    TestGame game;
    const std::string error = game.LoadFixture("poseflow/runner_two_partners.json");
    // It is enough that the error names the field, so the rest of the wording may change.
    EXPECT_NE(error.find("esposa"), std::string::npos) << error;
}

}  // namespace
