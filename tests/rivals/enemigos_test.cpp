/*
 * Tests one Enemigos rival through its race: setting off, falling, returning to a checkpoint,
 * finishing, and being stopped by the player's finish. The race start and the player's finish are
 * raised as static events, and contacts go straight to OnTriggerEnter by layer number. Waits are
 * counted in frames, so a change of state is pinned to the exact frame on which it happens. The
 * rival's delay is drawn at random and drawn again after a hit, so the cases read it from the
 * rival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/TapToStartPrueba.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "player/Jugador.h"
#include "rivals/Enemigos.h"
#include "support/EventLog.h"
#include "support/TestGame.h"
#include "support/Touchable.h"

namespace {

constexpr int kTwoSeconds = 120;  // frames at 60 per second

// One rival on the course, drawn from the same fixture for every case.
struct RivalScene {
    // A constructor cannot use the ASSERT macros, so the load error is kept in loaded for the test
    // to check. After a failed load the pointers below stay null, so check loaded before using
    // them.
    RivalScene() {
        loaded = game.LoadFixture("poseflow/rivals.json");
        if (!loaded.empty()) return;
        rival = game.engine.Find("Rival")->GetComponent<Enemigos>();
        follower = rival->gameObject().GetComponent<PathFollower>();
        anim = rival->gameObject().GetComponent<Animator>();
        arriba = rival->esposaArriba->GetComponent<Animator>();
        collider = rival->gameObject().GetComponent<BoxCollider>();
        game.Frames(1);
    }
    void Touch(int layer) { rival->OnTriggerEnter(Touchable(game.engine, layer)); }
    // Adding a half rounds to the nearest frame instead of cutting down: 2 seconds gives 120.5 and
    // so 120, while a product of 179.99 still gives 180.
    int FramesOf(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // Lets the rival set off after the race start and run a little.
    void SetOff() {
        TapToStartPrueba::iniciarCarrera.Raise();
        // A delay of 2 seconds runs 130 frames and one of 3 runs 190. The ten extra frames put the
        // rival well past its start.
        game.Frames(FramesOf(rival->delay()) + 10);
    }

    TestGame game;
    EventLog events;
    std::string loaded;
    Enemigos* rival = nullptr;
    PathFollower* follower = nullptr;
    Animator* anim = nullptr;
    Animator* arriba = nullptr;
    BoxCollider* collider = nullptr;
};

class PoseRival : public ::testing::Test, protected RivalScene {
  protected:
    void SetUp() override { ASSERT_EQ(loaded, ""); }
};

TEST_F(PoseRival, SetsOffTwoOrThreeSecondsAfterTheRaceStart) {
    const float delay = rival->delay();
    EXPECT_TRUE(delay == 2.0f || delay == 3.0f);
    TapToStartPrueba::iniciarCarrera.Raise();
    // Stops one frame short, at 119 or 179 frames, so that the next single frame must be the one
    // that starts the rival.
    game.Frames(FramesOf(delay) - 1);
    EXPECT_FALSE(follower->follow);
    EXPECT_FALSE(collider->enabled());
    game.Frames(1);
    EXPECT_TRUE(follower->follow);
    EXPECT_TRUE(anim->GetBool("Correr"));
    EXPECT_TRUE(collider->enabled());
}

TEST(PoseRivals, EachObstacleLayerHasItsHitEffectAndRestartPercent) {
    // The height is measured from the rival's position at the moment of the hit, and restart is
    // the track position it must come back to.
    struct Case {
        int layer;
        double restart;
        float effectHeight;
        float effectScale;
    };
    const std::vector<Case> cases = {
        {6, 0.9, 0.3f, 0.2f},   {7, 0.113, 1.5f, 1.0f}, {8, 0.935, 1.5f, 1.0f},
        {9, 0.4, 1.5f, 1.0f},   {15, 0.85, 1.5f, 1.0f}, {16, 0.4, 1.5f, 1.0f},
        {17, 0.85, 1.5f, 1.0f}, {19, 0.85, 1.5f, 1.0f}, {21, 0.943, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        // A new scene for each layer, so that no fall, redrawn delay or spawned object carries
        // over to the next case.
        RivalScene s;
        ASSERT_EQ(s.loaded, "");
        s.SetOff();
        const float height = s.rival->transform().position().y;
        // Counted before the contact, because Touch adds an object of its own besides the effect.
        const std::size_t before = s.game.engine.objects().size();
        s.Touch(c.layer);
        EXPECT_FALSE(s.follower->follow);
        EXPECT_FALSE(s.anim->GetBool("Correr"));
        EXPECT_TRUE(s.anim->GetBool("CaerHaciaDelante"));
        EXPECT_TRUE(s.arriba->GetBool("CaerseDeEspaldas"));
        ASSERT_EQ(s.game.engine.objects().size(), before + 2);  // contact + hit effect
        // Relies on the effect being the last object created, after the contact.
        const GameObject& effect = *s.game.engine.objects().back();
        EXPECT_NEAR(effect.transform.position().y - height, c.effectHeight, 1e-4f);
        EXPECT_NEAR(effect.transform.localScale.x, c.effectScale, 1e-6f);
        // The hit has drawn a new delay, now of 4 to 6 seconds, which is the wait at the
        // checkpoint and not the time spent lying down.
        const float down = s.rival->delay();
        EXPECT_TRUE(down >= 4.0f && down <= 6.0f);

        // The rival lies for 120 frames: at 119 it has not returned, and on the next frame it is
        // moved and stood up.
        s.game.Frames(kTwoSeconds - 1);
        EXPECT_FALSE(s.rival->respawned());
        s.game.Frames(1);
        EXPECT_NEAR(s.follower->percent(), c.restart, 1e-9);
        EXPECT_TRUE(s.rival->respawned());
        EXPECT_FALSE(s.anim->GetBool("CaerHaciaDelante"));
        EXPECT_FALSE(s.arriba->GetBool("CaerseDeEspaldas"));
        EXPECT_FALSE(s.follower->follow);

        // The second wait starts only once the rival is back up, so a draw of 4 seconds means 120
        // + 240 = 360 frames from hit to running.
        s.game.Frames(s.FramesOf(down) - 1);
        EXPECT_FALSE(s.follower->follow);
        s.game.Frames(1);
        EXPECT_TRUE(s.follower->follow);
        EXPECT_TRUE(s.anim->GetBool("Correr"));
        EXPECT_FALSE(s.rival->respawned());
    }
}

TEST_F(PoseRival, OtherLayersAreIgnoredAndLayer13TurnsTheColliderBackOn) {
    SetOff();
    for (int layer : {0, 10, 18, 20, 22}) {
        Touch(layer);
        EXPECT_TRUE(follower->follow) << layer;
    }
    // Setting off has already enabled the collider, so it is turned off here to make the effect of
    // layer 13 visible.
    collider->SetEnabled(false);
    Touch(13);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(follower->follow);
}

TEST_F(PoseRival, TouchingTheFinishFirstWinsAndCelebratesButTheRaceGoesOn) {
    SetOff();
    Touch(3);
    EXPECT_EQ(events.Count("Enemigos.llegoAlaMeta True"), 1);
    EXPECT_FALSE(follower->follow);
    EXPECT_TRUE(anim->GetBool("Bailar"));
    EXPECT_FALSE(rival->esposaArriba->activeSelf());
    EXPECT_TRUE(rival->esposa->activeSelf());
    // The rival's own finish must not set this flag, which ThePlayersFinish case below shows being
    // set by the player's.
    EXPECT_FALSE(rival->terminoCarrera);
    game.Frames(31);
    EXPECT_NEAR(rival->esposo->transform.eulerAngles().y, 180.0f, 0.01f);
}

TEST_F(PoseRival, WhileWaitingAtTheCheckpointEvenTheFinishIsIgnored) {
    SetOff();
    Touch(9);
    game.Frames(kTwoSeconds);
    // Without this the contacts below might land on a rival still lying down, which is another
    // state with other rules.
    ASSERT_TRUE(rival->respawned());
    Touch(3);
    Touch(6);
    EXPECT_EQ(events.Count("Enemigos.llegoAlaMeta"), 0);
    EXPECT_FALSE(anim->GetBool("CaerHaciaDelante"));
}

TEST_F(PoseRival, ThePlayersFinishStopsARunningRivalOnTheNextFrame) {
    SetOff();
    Jugador::llegoMeta.Raise();
    // The event sets the flag at once, but the rival goes on following the track until its next
    // frame, where the flag takes effect.
    EXPECT_TRUE(rival->terminoCarrera);
    EXPECT_TRUE(follower->follow);
    game.Frames(1);
    EXPECT_FALSE(follower->follow);
    EXPECT_TRUE(anim->GetBool("Correr"));
    EXPECT_TRUE(collider->enabled());
    // Ten seconds is longer than the longest delay of 6, so a start still waiting would show up
    // here.
    game.Frames(600);
    EXPECT_FALSE(follower->follow);
}

TEST(PoseRivals, ARivalDownOrWaitingWhenThePlayerFinishesNeverRunsAgain) {
    // Frames after the hit at which the player finishes: while down, and once back up at the
    // checkpoint waiting to set off.
    for (int finishAfter : {0, kTwoSeconds + 1}) {
        SCOPED_TRACE("finish " + std::to_string(finishAfter) + " frames after the hit");
        RivalScene s;
        ASSERT_EQ(s.loaded, "");
        s.SetOff();
        s.Touch(8);
        // With 0 frames the rival has just fallen. With 121 it returned on frame 120 and is
        // waiting to set off.
        s.game.Frames(finishAfter);
        Jugador::llegoMeta.Raise();
        s.game.Frames(kTwoSeconds);
        // The move to the checkpoint happens even when the race ended during the fall; only
        // getting up and running are held back.
        EXPECT_NEAR(s.follower->percent(), 0.935, 1e-9);
        EXPECT_EQ(s.anim->GetBool("CaerHaciaDelante"), finishAfter == 0);  // down stays down
        s.game.Frames(600);
        EXPECT_FALSE(s.follower->follow);
    }
}

// The hits come at frames 0 and 60. Frame 120 would end the first fall but must change nothing,
// and frame 180 ends the second at the 0.943 of layer 21, not the 0.113 of layer 7.
TEST_F(PoseRival, ASecondHitWhileDownIsItsOwnFallAndOnlyTheLatestStandsThemUp) {
    SetOff();
    const std::size_t before = game.engine.objects().size();
    Touch(7);
    game.Frames(60);
    Touch(21);
    EXPECT_EQ(game.engine.objects().size(), before + 4);  // two contacts, two effects
    game.Frames(60);
    EXPECT_TRUE(anim->GetBool("CaerHaciaDelante"));  // the first fall's two seconds are up
    EXPECT_FALSE(rival->respawned());
    game.Frames(60);
    EXPECT_NEAR(follower->percent(), 0.943, 1e-9);
    EXPECT_TRUE(rival->respawned());
    game.Frames(FramesOf(rival->delay()));
    EXPECT_TRUE(follower->follow);
}

}  // namespace
