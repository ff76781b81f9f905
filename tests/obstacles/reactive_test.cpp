/*
 * Checks obstacles that respond to a contact or fire after a wait, measuring in game time when
 * each effect appears. Contacts are not left to the physics: a test makes a collider with Toucher
 * and passes it to OnTriggerEnter itself, which fixes the moment of contact. SecondsUntil then
 * plays frames until the effect shows, and ExpectAfter accepts a delay that ends within one frame
 * of the expected one. Layer 12 stands for the player, while the mud particles go by the
 * collider's tag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "obstacles/BolaPendulo.h"
#include "obstacles/LanzarBala.h"
#include "obstacles/MudController.h"
#include "obstacles/ObstaculoShake.h"
#include "obstacles/SalpicaduraDeLodo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "support/TestGame.h"

namespace {

constexpr double kFrame = TestGame::kFrame;

class Reactive : public ::testing::Test {
  protected:
    // The object stands 50 units out along x, away from the obstacles under test. Each call
    // creates another one, which belongs to the game, so the reference must not outlive it.
    Collider& Toucher(int layer, const std::string& tag = "") {
        GameObject* object = game.engine.CreateObject("toucher");
        object->layer = layer;
        object->tag = tag;
        object->transform.localPosition = {50.0f, 0.0f, 0.0f};
        return *object->AddComponent<BoxCollider>();
    }
    // Plays frames until `holds` is true after one; returns how long after `from` that was.
    double SecondsUntil(double from, const std::function<bool()>& holds, double limit = 20.0) {
        // At least one frame is played before the condition is looked at, so one that already
        // holds is reported a frame late. Both the limit and the result count from `from`, not
        // from the call, which lets several calls share one start. A timeout gives -1, which
        // ExpectAfter rejects through its lower bound.
        while (Time::time < from + limit) {
            game.Frames(1);
            if (holds()) return Time::time - from;
        }
        return -1.0;
    }
    TestGame game{TestGame::Fixture("obstacles/root")};
};

// The change shows in the first frame whose time reaches the wait's end.
void ExpectAfter(double seconds, double expected) {
    // The accepted window is one frame wide: for 2.2 s at 60 frames per second it runs from 2.2 to
    // just under 2.217. The 1e-6 absorbs rounding in the summed frame times at both ends.
    EXPECT_GE(seconds, expected - 1e-6);
    EXPECT_LT(seconds, expected + kFrame - 1e-6);
}

class Ball : public Reactive {
  protected:
    void SetUp() override {
        GameObject* object = game.engine.CreateObject("ball");
        renderer = object->AddComponent<MeshRenderer>();
        ball = object->AddComponent<BolaPendulo>();
    }
    MeshRenderer* renderer = nullptr;
    BolaPendulo* ball = nullptr;
};

// The renderer is still on after the frame that runs Start and goes off in the next one. The
// second of hiding is counted from Start's frame, not from the frame where the ball disappears.
TEST_F(Ball, IsHiddenAtTheLevelStartAndShownOneSecondLater) {
    game.Frames(1);  // Start
    const double start = Time::time;
    EXPECT_TRUE(renderer->enabled());
    game.Frames(1);
    EXPECT_FALSE(renderer->enabled());
    ExpectAfter(SecondsUntil(start, [&] { return renderer->enabled(); }), 1.0);
}

TEST_F(Ball, APlayerContactHidesItUntilTwoSecondsLaterAndALaterContactDoesNotProlongIt) {
    // By 1.5 s the hiding at the level start is over, so what follows is caused by the contact
    // alone.
    game.RunUntil(1.5);
    ASSERT_TRUE(renderer->enabled());
    Collider& player = Toucher(12);
    const double first = Time::time;
    ball->OnTriggerEnter(player);
    game.Frames(1);
    EXPECT_FALSE(renderer->enabled());
    // Only the drawing is switched off; the object itself stays active.
    EXPECT_TRUE(renderer->gameObject().activeSelf());
    game.RunUntil(first + 1.0);
    ball->OnTriggerEnter(player);
    // If the contact at 1.0 s had restarted the wait, the ball would come back at 3.0 s, outside
    // the window around 2.0.
    ExpectAfter(SecondsUntil(first, [&] { return renderer->enabled(); }), 2.0);
    game.RunUntil(first + 3.5);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(Reactive, OnlyThePlayersLayerTriggersTheBallTheShakeAndTheSplash) {
    ASSERT_EQ(game.LoadFixture("obstacles/mud.json"), "");
    GameObject* ballObject = game.engine.CreateObject("ball");
    auto* renderer = ballObject->AddComponent<MeshRenderer>();
    auto* ball = ballObject->AddComponent<BolaPendulo>();
    auto* shake = game.engine.CreateObject("shake")->AddComponent<ObstaculoShake>();
    auto* splash = game.engine.Find("Splash")->GetComponent<SalpicaduraDeLodo>();
    // Without this wait the ball would still be hidden from the level start, and the renderer
    // check below would fail for the wrong reason.
    game.RunUntil(1.5);
    // The list leaves out 12, the player's layer, but has both its neighbours, 11 and 13.
    for (int layer : {0, 3, 6, 7, 11, 13, 20}) {
        Collider& other = Toucher(layer);
        ball->OnTriggerEnter(other);
        shake->OnTriggerEnter(other);
        splash->OnTriggerEnter(other);
        // Accepted contacts hide the ball and start the splash one frame later, so two frames are
        // enough for a wrong reaction to show.
        game.Frames(2);
        EXPECT_TRUE(renderer->enabled()) << layer;
        EXPECT_FALSE(shake->checkColision()) << layer;
        EXPECT_FALSE(splash->Salpicadura->isPlaying()) << layer;
    }
    EXPECT_FALSE(game.log.Contains("Colision"));
}

struct Shot {
    const char* cannon;
    float push;
};

class Cannon : public Reactive, public ::testing::WithParamInterface<Shot> {};

TEST_P(Cannon, FiresFromTheMuzzleThreeSecondsAfterEnablingAndEveryThreeSeconds) {
    ASSERT_EQ(game.LoadFixture("obstacles/cannons.json"), "");
    for (const char* name : {"Right", "Zero", "Minus"}) {
        // The other cannons are switched off because their shots are also called Bala and would
        // spoil the counts. Making one side a std::string compares the text instead of the
        // pointers.
        if (name != std::string(GetParam().cannon)) game.engine.Find(name)->SetActive(false);
    }
    auto* cannon = game.engine.Find(GetParam().cannon)->GetComponent<LanzarBala>();
    game.Frames(1);
    const double start = Time::time;
    const double first = SecondsUntil(start, [&] { return !game.Named("Bala").empty(); });
    ExpectAfter(first, 3.0);
    GameObject* bala = game.Named("Bala").front();
    // The cannon's references follow its latest shot; after the second shot below, bala must point
    // to another object.
    EXPECT_EQ(cannon->bala.get(), bala);
    EXPECT_EQ(cannon->balaRB.get(), bala->GetComponent<Rigidbody>());
    EXPECT_NEAR(glm::distance(bala->transform.position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    game.Frames(2);  // a fixed step applies the impulse
    EXPECT_NEAR(cannon->balaRB->velocity().x, GetParam().push, 1e-3f);
    EXPECT_NEAR(cannon->balaRB->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(cannon->balaRB->velocity().z, 0.0f, 1e-3f);
    // Still measured from the same start, so the shots are due at 3, 6 and 9 s, and a late one
    // cannot be hidden by the gap to the next.
    ExpectAfter(SecondsUntil(start, [&] { return game.Named("Bala").size() == 2; }), 6.0);
    EXPECT_NE(cannon->bala.get(), bala);
    ExpectAfter(SecondsUntil(start, [&] { return game.Named("Bala").size() == 3; }), 9.0);
}

INSTANTIATE_TEST_SUITE_P(ByDirection, Cannon,
                         ::testing::Values(Shot{"Right", 5.0f}, Shot{"Zero", -5.0f},
                                           Shot{"Minus", -5.0f}));

TEST_F(Reactive, ACannonReadsItsDelayAtEachWait) {
    ASSERT_EQ(game.LoadFixture("obstacles/cannons.json"), "");
    game.engine.Find("Zero")->SetActive(false);
    game.engine.Find("Minus")->SetActive(false);
    auto* cannon = game.engine.Find("Right")->GetComponent<LanzarBala>();
    game.Frames(1);
    const double start = Time::time;
    SecondsUntil(start, [&] { return !game.Named("Bala").empty(); });
    cannon->delay = 1.0f;  // the wait for the second shot already began with 3 s
    ExpectAfter(SecondsUntil(start, [&] { return game.Named("Bala").size() == 2; }), 6.0);
    // The third wait is the first to begin with the new delay, so the shot comes at 6 + 1 = 7 s.
    ExpectAfter(SecondsUntil(start, [&] { return game.Named("Bala").size() == 3; }), 7.0);
}

TEST_F(Reactive, ACannonWhoseShotsAreNeverCleanedUpKeepsOnlyItsNewestCopies) {
    ASSERT_EQ(game.LoadFixture("obstacles/cannons.json"), "");
    game.engine.Find("Zero")->SetActive(false);
    game.engine.Find("Minus")->SetActive(false);
    auto* cannon = game.engine.Find("Right")->GetComponent<LanzarBala>();
    // Set before the first frame, so the first wait already uses it.
    cannon->delay = 0.5f;
    cannon->maximoDeCopias = 4;
    game.Frames(1);
    const double start = Time::time;
    SecondsUntil(start, [&] { return game.Named("Bala").size() == 4; });
    // A Ref turns false once its object is destroyed, which the check after the loop relies on; a
    // raw pointer would be left dangling.
    const Ref<GameObject> oldest(game.Named("Bala").front());
    // Twenty more waits of 0.5 s bring far more shots than the limit of 4, so the cannon has to
    // drop old copies as it fires.
    for (int shot = 0; shot < 20; ++shot) {
        game.RunUntil(Time::time + 0.5);
        EXPECT_LE(game.Named("Bala").size(), 4u);
    }
    EXPECT_FALSE(oldest);
    EXPECT_EQ(cannon->balasVivas(), 4);
    // The list is read as oldest first: the front was the copy expected to go, and the back must
    // be the newest shot.
    EXPECT_EQ(game.Named("Bala").back(), cannon->bala.get());
}

float EulerX(const GameObject& object) {
    // Folds the angle into (-180, 180], so a small tilt backwards reads as -10 and not 350.
    const float x = object.transform.eulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST_F(Reactive, TheShakeJoltsOnceAndIgnoresThePlayerUntilItsLockOutIsReleased) {
    GameObject* object = game.engine.CreateObject("shake");
    auto* shake = object->AddComponent<ObstaculoShake>();
    Collider& player = Toucher(12);
    game.Frames(1);
    const double touched = Time::time;
    shake->OnTriggerEnter(player);
    EXPECT_TRUE(shake->checkColision());
    game.RunUntil(touched + 0.5);
    EXPECT_NEAR(EulerX(*object), 20.0f, 0.5f);
    shake->OnTriggerEnter(player);  // mid-shake: ignored
    game.RunUntil(touched + 1.05);
    EXPECT_NEAR(EulerX(*object), 0.0f, 1e-3f);
    shake->OnTriggerEnter(player);  // locked: no second jolt
    game.RunUntil(touched + 1.5);
    // A jolt started by the contact at 1.05 s would be close to its 20 degree peak by now.
    EXPECT_NEAR(EulerX(*object), 0.0f, 1e-3f);
    ExpectAfter(SecondsUntil(touched, [&] { return !shake->checkColision(); }), 2.2);

    // Accepted again; each contact schedules one release of its own, so the first contact
    // no longer cuts this lock-out short.
    game.RunUntil(touched + 3.0);
    const double again = Time::time;
    shake->OnTriggerEnter(player);
    game.RunUntil(again + 0.5);
    EXPECT_NEAR(EulerX(*object), 20.0f, 0.5f);
    // Had the ignored contact at 1.05 s scheduled a release too, it would fall due at 3.25 s and
    // end this lock-out, begun at 3.0 s, after only 0.25 s.
    ExpectAfter(SecondsUntil(again, [&] { return !shake->checkColision(); }), 2.2);
}

class Mud : public Reactive {
  protected:
    // The pointers belong to the loaded scene. If the load fails, the fatal assertion keeps
    // GoogleTest from running the test body, so they are not used while null. The closing frame
    // lets the components start before a test acts on them.
    void SetUp() override {
        ASSERT_EQ(game.LoadFixture("obstacles/mud.json"), "");
        splash = game.engine.Find("Splash")->GetComponent<SalpicaduraDeLodo>();
        mud = game.engine.Find("Runner")->GetComponent<MudController>();
        fx = game.engine.Find("MudFx");
        game.Frames(1);
    }
    SalpicaduraDeLodo* splash = nullptr;
    MudController* mud = nullptr;
    GameObject* fx = nullptr;
};

TEST_F(Mud, TheSplashNeverPlaysByItselfAndPlaysTheFrameAfterAPlayerContact) {
    game.RunUntil(1.0);
    EXPECT_FALSE(splash->Salpicadura->isPlaying());
    splash->OnTriggerEnter(Toucher(12));
    EXPECT_TRUE(game.log.Contains("Colision"));
    EXPECT_FALSE(splash->Salpicadura->isPlaying());
    game.Frames(1);
    EXPECT_TRUE(splash->Salpicadura->isPlaying());
    game.Frames(30);
    splash->OnTriggerEnter(Toucher(12));  // no lock-out: starts over
    game.Frames(1);
    // Without a restart the play time would be about half a second after the 30 frames above.
    EXPECT_NEAR(splash->Salpicadura->playTime(), 0.0, 1e-9);
}

TEST_F(Mud, SalpicarPlaysTheSplashAfterItsDelay) {
    const double from = Time::time;
    splash->Salpicar(0.5f);
    ExpectAfter(SecondsUntil(from, [&] { return splash->Salpicadura->isPlaying(); }), 0.5);
    // The log line comes from the contact handler, so a direct call to Salpicar must not write it.
    EXPECT_FALSE(game.log.Contains("Colision"));
}

TEST_F(Mud, TheParticlesShowUntilTwoSecondsAfterTheLastMudContact) {
    EXPECT_FALSE(fx->activeSelf());
    // Both colliders here are on layer 0, so the tag alone decides: Water must neither show the
    // particles nor start the countdown.
    mud->OnTriggerEnter(Toucher(0, "Water"));
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(mud->lifeCont, 0.0f);

    mud->OnTriggerEnter(Toucher(0, "Mud"));
    EXPECT_TRUE(fx->activeSelf());
    game.Frames(90);
    mud->OnTriggerEnter(Toucher(0, "Mud"));  // 1.5 s later: counts 2 s again
    // This is 209 frames, about 3.48 s, after the first contact but only 1.98 s after the second,
    // so the particles are still on only if the second contact restarted the 2 s. Checking at 119
    // and 121 frames keeps clear of the exact end at 120, where rounding could decide.
    game.Frames(119);
    EXPECT_TRUE(fx->activeSelf());
    game.Frames(2);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(mud->lifeCont, 0.0f);
}

}  // namespace
