/*
 * Plays the partner components inside a CoupleScene and reads the outcome from Prefs, the pose
 * objects, the joint and the event counts. Presses go through CheckBoton and knock-downs through a
 * direct call of the runner's trigger handler. Build makes the scene and must come before any
 * lookup, while values that the scene should find stored are written before Build. Timed checks
 * play on to slightly past the expected moment.
 */
#include <gtest/gtest.h>

#include "flow/CheckBoton.h"
#include "partner/Esposa.h"
#include "partner/EsposaPeloNegro.h"
#include "partner/EsposaRubia.h"
#include "partner/PopUpNovias.h"
#include "partner/SkinsEsposas.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/CoupleScene.h"

namespace {

// Which pose objects of the partner are active, as indices.
std::vector<int> ActivePoses(const EsposaCargada& partner) {
    std::vector<int> active;
    for (std::size_t i = 0; i < partner.poses.size(); ++i) {
        if (partner.poses[i]->activeSelf()) active.push_back(static_cast<int>(i));
    }
    return active;
}

class Partner : public ::testing::Test {
  protected:
    // Runs while scene still exists, because gtest destroys the fixture and its members after
    // TearDown.
    void TearDown() override { Prefs::Close(); }
    Esposa* esposa() { return scene->game.engine.Find("Esposa")->GetComponent<Esposa>(); }
    CheckBoton* buttons() {
        return scene->game.engine.Find("Seleccion")->GetComponent<CheckBoton>();
    }
    // Kept out of SetUp so that a test can fill Prefs first.
    void Build() { scene = std::make_unique<CoupleScene>(); }
    std::unique_ptr<CoupleScene> scene;
};

TEST_F(Partner, AFreshInstallShowsPoseZeroAndThePoseButtonCyclesAndStoresIt) {
    Build();
    EXPECT_TRUE(esposa()->gameObject().activeSelf());  // skin 0
    EXPECT_EQ(ActivePoses(*esposa()), (std::vector<int>{0}));
    std::vector<int> stored;
    for (int press = 0; press < 3; ++press) {
        buttons()->CambiarPoseEsposa();
        stored.push_back(Prefs::GetInt("poseActual", -1));
        // The stored index and the one active pose object must agree after each press: 1 with {1},
        // then 2 with {2}, then 0 with {0}.
        EXPECT_EQ(ActivePoses(*esposa()), (std::vector<int>{stored.back()}));
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(scene->game.log.Contains("Pose: 2"));
    // The hidden partners heard nothing.
    EXPECT_EQ(Prefs::GetInt("poseActual1", -1), -1);
    // The default of -1 is not a pose index, so reading it back means that no value was stored
    // under this key.
    EXPECT_EQ(Prefs::GetInt("poseActual2", -1), -1);
    EXPECT_EQ(scene->events.Count("CheckBoton.botonPresionado"), 3);
}

// The value of poses acts as the last selectable index and not as a count: with 2, pose 2 is
// followed by 0, and with 0, pose 0 is followed by itself.
struct StoredPoses {
    int poses;    // stored "poses"
    int current;  // stored "poseActual"
    int shown;    // pose shown when the level starts
    int next;     // pose after one press
};

class StoredPoseValues : public Partner, public ::testing::WithParamInterface<StoredPoses> {};

TEST_P(StoredPoseValues, AreReadSafely) {
    Prefs::SetInt("poses", GetParam().poses);
    Prefs::SetInt("poseActual", GetParam().current);
    Build();
    EXPECT_EQ(ActivePoses(*esposa()), (std::vector<int>{GetParam().shown}));
    // The press counts on from the pose shown, not from the stored number: a stored -3 shows pose
    // 0, and the press then stores 1. With poses at 9 the last pose object, 2, is the limit, so
    // the press stores 0.
    buttons()->CambiarPoseEsposa();
    EXPECT_EQ(Prefs::GetInt("poseActual", -1), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredPoseValues,
    ::testing::Values(StoredPoses{0, 0, 0, 0},  // a single selectable pose stays
                      StoredPoses{2, 2, 2, 0},  // wraps after the last
                      StoredPoses{9, 2, 2, 0},  // "poses" beyond the pose objects: the last
                      StoredPoses{2, 7, 0, 1},  // an index with no pose object reads as 0
                      StoredPoses{2, -3, 0, 1}));

TEST_F(Partner, AKnockDownDropsHerAndTwoSecondsLaterSheIsBackOnTheRunner) {
    Build();
    Esposa* partner = esposa();
    auto* joint = partner->gameObject().GetComponent<FixedJoint>();
    auto* body = partner->gameObject().GetComponent<Rigidbody>();
    // Taken before the hit, since the knock-down clears connectedBody and the later checks need
    // the body she came from.
    Rigidbody* back = joint->connectedBody.get();
    ASSERT_NE(back, nullptr);
    scene->StartRace();
    scene->jugador->OnTriggerEnter(scene->Obstacle(8, "Primer"));
    EXPECT_TRUE(partner->choque());
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(partner->esposaActual()->GetComponentInChildren<Animator>()->enabled());
    scene->PlayTo(1.0);
    EXPECT_LT(partner->transform().position().y, 1.2f);  // she falls

    // A tenth of a second past the two seconds she stays down.
    scene->PlayTo(2.1);
    EXPECT_FALSE(partner->choque());
    EXPECT_EQ(joint->connectedBody.get(), back);
    EXPECT_FALSE(body->isKinematic);  // held by the joint alone from now on
    EXPECT_TRUE(partner->esposaActual()->GetComponentInChildren<Animator>()->enabled());
    scene->PlayTo(2.5);
    const glm::vec3 offset = partner->transform().position() - back->transform().position();
    EXPECT_LT(glm::length(offset), 1e-3f);
}

TEST_F(Partner, APoseOrSkinPressWhileSheIsDownKeepsWhereSheGoesBack) {
    Build();
    Esposa* partner = esposa();
    Rigidbody* back = partner->gameObject().GetComponent<FixedJoint>()->connectedBody.get();
    scene->StartRace();
    scene->jugador->OnTriggerEnter(scene->Obstacle(8, "Primer"));
    buttons()->CambiarPoseEsposa();
    // The joint holds no body at this moment, so a press that took the place to return to from the
    // joint would lose it.
    EXPECT_EQ(partner->unionEsposa(), back);
    scene->PlayTo(2.1);
    EXPECT_EQ(partner->gameObject().GetComponent<FixedJoint>()->connectedBody.get(), back);
    // And she can be knocked down and come back again.
    scene->jugador->OnTriggerEnter(scene->Obstacle(8, "Primer"));
    // The second hit comes at about 2.1, so she is due back at about 4.1.
    scene->PlayTo(4.2);
    EXPECT_EQ(partner->gameObject().GetComponent<FixedJoint>()->connectedBody.get(), back);
}

TEST_F(Partner, TheSlideHidesHerAtOnceAndThePoolSwitchesHerOff) {
    Build();
    Esposa* partner = esposa();
    // Fetched before the slide, so that the check below looks at the pose that was showing when it
    // began.
    GameObject* pose = partner->esposaActual();
    scene->movimiento->TirarseTobogan();
    scene->PlayTo(0.6);
    EXPECT_FALSE(pose->activeSelf());
    EXPECT_TRUE(partner->gameObject().activeSelf());
    scene->movimiento->Apagar();
    // She rides on the runner, so she goes with him.
    EXPECT_FALSE(partner->gameObject().activeInHierarchy());
    buttons()->CambiarPoseEsposa();  // no longer heard
    EXPECT_EQ(Prefs::GetInt("poseActual", -1), -1);
}

TEST_F(Partner, TheSkinButtonCyclesThePartnersAndEachShowsItsOwnPose) {
    Prefs::SetInt("poseActual1", 2);
    Build();
    std::vector<int> skins;
    for (int press = 0; press < 3; ++press) {
        buttons()->CambiarSkin();
        skins.push_back(Prefs::GetInt("skin", -1));
    }
    EXPECT_EQ(skins, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(scene->events.Count("SkinsEsposas.skinActualizada"), 3);
    // The three presses ended on skin 0, so the fourth gives skin 1, whose pose was stored as 2
    // under poseActual1 before the scene was made.
    buttons()->CambiarSkin();  // the blonde partner again
    auto* rubia = scene->game.engine.Find("EsposaRubia")->GetComponent<EsposaRubia>();
    EXPECT_TRUE(rubia->gameObject().activeSelf());
    EXPECT_FALSE(esposa()->gameObject().activeSelf());
    EXPECT_EQ(ActivePoses(*rubia), (std::vector<int>{2}));
}

TEST_F(Partner, AStoredSkinOutsideTheThreeReadsAsTheFirst) {
    Prefs::SetInt("skin", 7);
    Build();
    EXPECT_TRUE(esposa()->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("skin", -1), 7);  // not rewritten by reading it
    buttons()->CambiarSkin();
    // Counting starts from the skin shown, 0, and gives 1. Counting from the stored 7 would give
    // 8, or 2 once wrapped at three.
    EXPECT_EQ(Prefs::GetInt("skin", -1), 1);
}

TEST_F(Partner, AKnockDownPopsOnePictureOfTheCurrentPartnersGroupForAbout2300Ms) {
    Prefs::SetInt("skin", 1);
    Build();
    auto* popups = scene->game.engine.Find("PopUps")->GetComponent<PopUpNovias>();
    scene->StartRace();
    // One hit shows one index of the four allowed, 8 to 11, so the hit is repeated to sample the
    // range.
    for (int hit = 0; hit < 6; ++hit) {
        scene->jugador->OnTriggerEnter(scene->Obstacle(8, "Primer"));
        EXPECT_GE(popups->index, 8);
        EXPECT_LE(popups->index, 11);
        GameObject& picture = popups->popups[static_cast<std::size_t>(popups->index)]->gameObject();
        const double hitTime = Time::time;
        scene->PlayTo(hitTime + 1.0);
        EXPECT_NEAR(picture.transform.localScale.x, 1.0f, 1e-4f);
        // Allows 50 ms beyond the 2300 ms. It is also past the two seconds she is down, so the
        // next hit finds her back on the runner.
        scene->PlayTo(hitTime + 2.35);
        EXPECT_EQ(picture.transform.localScale, glm::vec3(0.0f));
    }
}

}  // namespace
