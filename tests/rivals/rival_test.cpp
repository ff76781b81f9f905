/*
 * Tests two EnemigosPrueba rivals on a shared track: their delayed start, their finish before or
 * after the player's slide, and their return to a checkpoint after a hit. The race start and the
 * slide are raised as static events, after which the game runs to a given time and the rivals
 * cover the track on their own. Hits are handed to OnTriggerEnter with a layer and a tag, which
 * together decide where the rival comes back. Because delays are random, the fixed times are
 * chosen to lie beyond the longest possible draw.
 */
#include <gtest/gtest.h>

#include "flow/TapToStartPrueba.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "player/MovJugadorPrueba.h"
#include "rivals/EnemigosPrueba.h"
#include "support/EventLog.h"
#include "support/TestGame.h"
#include "support/Touchable.h"

namespace {

class Rivals : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(game.LoadFixture("rivals/race.json"), "");
        a = game.engine.Find("RivalA")->GetComponent<EnemigosPrueba>();
        b = game.engine.Find("RivalB")->GetComponent<EnemigosPrueba>();
        game.Frames(1);
    }
    // Looked up through the rival's object on each call and dereferenced unchecked, so the rival
    // must carry a PathFollower.
    PathFollower& Follower(EnemigosPrueba* rival) {
        return *rival->gameObject().GetComponent<PathFollower>();
    }
    Collider& Obstacle(int layer, const std::string& tag) {
        return Touchable(game.engine, layer, tag, {20.0f, 0.0f, 0.0f});
    }
    TestGame game;
    EventLog events;
    EnemigosPrueba* a = nullptr;
    EnemigosPrueba* b = nullptr;
};

TEST_F(Rivals, SetOffTwoOrThreeSecondsAfterTheRaceStart) {
    EXPECT_TRUE(a->delay() == 2.0f || a->delay() == 3.0f);
    const double start = Time::time;
    TapToStartPrueba::iniciarCarrera.Raise();
    // The margin of 0.02 seconds is a little over one frame at 60 per second, so the two checks
    // fall on either side of the start wherever it lands between frames.
    game.RunUntil(start + a->delay() - 0.02);
    EXPECT_FALSE(Follower(a).follow);
    game.RunUntil(start + a->delay() + 0.02);
    EXPECT_TRUE(Follower(a).follow);
    EXPECT_TRUE(a->gameObject().GetComponentInChildren<Animator>()->GetBool("Correr"));
    EXPECT_TRUE(a->gameObject().GetComponent<BoxCollider>()->enabled());
}

TEST_F(Rivals, EachRivalThatReachesTheFinishFirstWinsAndCelebrates) {
    TapToStartPrueba::iniciarCarrera.Raise();
    game.RunUntil(12.0);
    // Two events are expected, one per rival: the first to arrive does not take the win from the
    // other.
    EXPECT_EQ(events.Count("EnemigosPrueba.llegoAlaMeta True"), 2);
    EXPECT_TRUE(a->terminoCarrera);
    EXPECT_FALSE(Follower(a).follow);
    EXPECT_FALSE(game.engine.Find("RivalA")->children()[1]->activeSelf());  // off the back
    EXPECT_TRUE(game.engine.Find("RivalA")->children()[2]->activeSelf());   // on the ground
    EXPECT_NEAR(a->esposo->transform.eulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(a->gameObject().GetComponentInChildren<Animator>()->GetBool("Bailar"));
}

TEST_F(Rivals, AfterThePlayersSlideARivalStopsSilentlyAtTheFinish) {
    TapToStartPrueba::iniciarCarrera.Raise();
    // Raised before either rival can arrive, so both reach the finish with the slide already taken
    // and no win may be reported.
    MovJugadorPrueba::seTiraPorElTobogan.Raise();
    game.RunUntil(12.0);
    EXPECT_EQ(events.Count("EnemigosPrueba.llegoAlaMeta"), 0);
    EXPECT_TRUE(a->terminoCarrera);
    EXPECT_FALSE(Follower(a).follow);
    EXPECT_TRUE(game.engine.Find("RivalA")->children()[1]->activeSelf());  // still carried
}

// The percent is the track position expected after a hit with this layer and tag.
struct Checkpoint {
    int layer;
    const char* tag;
    double percent;
};

class RivalCheckpoints : public Rivals, public ::testing::WithParamInterface<Checkpoint> {};

TEST_P(RivalCheckpoints, AHitSendsTheRivalBackByLayerAndTagAndItRunsAgain) {
    TapToStartPrueba::iniciarCarrera.Raise();
    // The latest start is at about 3 seconds, so the rival is running when it is hit.
    game.RunUntil(3.5);
    a->OnTriggerEnter(Obstacle(GetParam().layer, GetParam().tag));
    a->OnTriggerEnter(Obstacle(GetParam().layer, GetParam().tag));  // locked while down
    EXPECT_TRUE(a->checkChoque());
    EXPECT_FALSE(Follower(a).follow);
    // Read after the hit, which replaces the start delay of 2 or 3 seconds with one of 4 to 6
    // spent lying down.
    const float down = a->delay();
    EXPECT_TRUE(down >= 4.0f && down <= 6.0f);
    // The extra 0.05 seconds is three frames, enough for getting up but far less than the 3
    // seconds before it runs again.
    game.RunUntil(Time::time + down + 0.05);
    EXPECT_FALSE(a->checkChoque());  // always gets up
    EXPECT_NEAR(Follower(a).percent(), GetParam().percent, 1e-6);
    EXPECT_FALSE(Follower(a).follow);
    game.RunUntil(Time::time + 3.0);
    EXPECT_TRUE(Follower(a).follow);  // runs again 3 s later
}

INSTANTIATE_TEST_SUITE_P(Obstacles, RivalCheckpoints,
                         ::testing::Values(Checkpoint{8, "Segundo", 0.8},
                                           Checkpoint{6, "Tercer", 0.7},
                                           Checkpoint{15, "Primer", 0.9},
                                           // Not in the table: back by the tag alone.
                                           Checkpoint{7, "Primer", 0.9}));

TEST_F(Rivals, AStartDecidedBeforeAHitDoesNotSetTheFallenCoupleRunning) {
    TapToStartPrueba::iniciarCarrera.Raise();
    // Ten frames are a sixth of a second, well inside the shortest start delay of 2 seconds.
    game.Frames(10);  // the start is pending
    a->OnTriggerEnter(Obstacle(8, "Primer"));
    // The fall lasts at least 4 seconds, so at 3.5 the rival is still down and only the earlier
    // start could have set it running.
    game.RunUntil(3.5);  // past the 2 or 3 s start
    EXPECT_FALSE(Follower(a).follow);
    EXPECT_FALSE(a->gameObject().GetComponentInChildren<Animator>()->GetBool("Correr"));
}

TEST_F(Rivals, AHitAfterTheRaceIsOverLeavesTheRivalLyingAtItsCheckpoint) {
    TapToStartPrueba::iniciarCarrera.Raise();
    game.RunUntil(12.0);
    ASSERT_TRUE(a->terminoCarrera);
    a->OnTriggerEnter(Obstacle(8, "Segundo"));
    // Thirteen seconds after the hit, more than the longest fall of 6 plus the 3 before running,
    // so a rival that was going to get up would have done so.
    game.RunUntil(25.0);
    EXPECT_NEAR(Follower(a).percent(), 0.8, 1e-6);
    EXPECT_TRUE(a->gameObject().GetComponentInChildren<Animator>()->GetBool("CaerHaciaDelante"));
    EXPECT_FALSE(Follower(a).follow);
}

TEST_F(Rivals, OtherLayersAreIgnored) {
    for (int layer : {0, 3, 12, 13, 16, 20})
        a->OnTriggerEnter(Obstacle(layer, "Primer"));
    EXPECT_FALSE(a->checkChoque());
}

}  // namespace
