/*
 * Runs followers along a track in a simulated game and checks when the triggers watching them make
 * their calls. The scene tests add a follower, put triggers at percents of the track, play frames
 * and compare the notes left by the calls with an expected list. What fires depends on the stretch
 * covered in a frame and on the direction, so start, speed and frame count are chosen to put a
 * percent just inside or outside that stretch. The last test gets its runner and probe from
 * fixtures instead.
 */
#include <gtest/gtest.h>

#include "TrackKit.h"

namespace {

using Notes = std::vector<std::string>;

struct Pass {
    const char* name;
    TrackDirection direction;
    double start;
    double trigger;
    // Number of notes expected after the whole run, so a trigger that called twice for one pass
    // would fail as well.
    int fires;
};

class TriggerPasses : public TrackScene, public ::testing::WithParamInterface<Pass> {};

// Ten seconds at speed 6 on the 60-unit track: each run ends at the end it heads for.
TEST_P(TriggerPasses, FireOnlyWhenReachedInTheDirectionOfTravel) {
    const Pass pass = GetParam();
    PathFollower* follower = AddFollower(Straight(), pass.start, pass.direction);
    AddNote(follower, pass.trigger, "reached");
    game.Frames(600);
    EXPECT_EQ(notes().size(), static_cast<std::size_t>(pass.fires));
}

constexpr auto kUp = TrackDirection::TowardOne;
constexpr auto kDown = TrackDirection::TowardZero;

// A follower that starts exactly on the percent leaves it and does not reach it, so both
// leftFromOnIt rows expect 0. An end counts as reached when the run stops on it. In
// farEndTowardOne a run that wrapped from 1 to 0 would fire.
INSTANTIATE_TEST_SUITE_P(Table, TriggerPasses,
                         ::testing::Values(Pass{"passedTowardOne", kUp, 0.1, 0.5, 1},
                                           Pass{"passedTowardZero", kDown, 0.9, 0.5, 1},
                                           Pass{"behindTowardOne", kUp, 0.6, 0.5, 0},
                                           Pass{"behindTowardZero", kDown, 0.4, 0.5, 0},
                                           Pass{"leftFromOnItTowardOne", kUp, 0.5, 0.5, 0},
                                           Pass{"leftFromOnItTowardZero", kDown, 0.5, 0.5, 0},
                                           Pass{"endOne", kUp, 0.9, 1.0, 1},
                                           Pass{"endZero", kDown, 0.1, 0.0, 1},
                                           Pass{"farEndTowardOne", kUp, 0.9, 0.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackScene, FiresInTheFrameThePercentIsReached) {
    PathFollower* follower = AddFollower(Straight(), 0.0, kUp);  // 1/600 a frame
    AddNote(follower, 0.0495, "reached");                        // 29.7 frames in
    // 29 frames give 29/600 = 0.0483, short of 0.0495; the thirtieth gives 0.05 and passes it.
    game.Frames(29);
    EXPECT_TRUE(notes().empty());
    game.Frames(1);
    EXPECT_EQ(notes(), Notes{"reached"});
}

TEST_F(TrackScene, WatchesOneFollowerOnly) {
    const Track* track = Straight();
    PathFollower* watched = AddFollower(track, 0.1, kUp, 6.0f, "watched");
    PathFollower* other = AddFollower(track, 0.1, kUp, 6.0f, "other");
    watched->SetFollow(false);
    AddNote(watched, 0.2, "watched");
    game.Frames(120);
    // The other follower gets to about 0.1 + 120/600 = 0.3. This shows that 0.2 was passed in the
    // scene, without which the empty notes would prove little.
    EXPECT_GT(other->percent(), 0.2);
    EXPECT_TRUE(notes().empty());
}

TEST_F(TrackScene, TurningBackReachesThePercentAgain) {
    PathFollower* follower = AddFollower(Straight(), 0.4, kUp);
    AddNote(follower, 0.5, "reached");
    game.Frames(120);
    // By now the follower is near 0.4 + 120/600 = 0.6. The same distance back crosses 0.5 again,
    // so a trigger is neither used up by firing nor tied to one direction.
    follower->SetDirection(kDown);
    game.Frames(120);
    EXPECT_EQ(notes(), (Notes{"reached", "reached"}));
}

TEST_F(TrackScene, RestartedBehindItFiresOnTheNextPass) {
    PathFollower* follower = AddFollower(Straight(), 0.4, kUp);
    AddNote(follower, 0.5, "reached");
    game.Frames(120);
    // The jump from 0.6 to 0.45 spans 0.5 but does not count as a pass; the 60 frames after it,
    // from 0.45 to 0.55, add the second note.
    follower->Restart(0.45);
    game.Frames(60);
    EXPECT_EQ(notes(), (Notes{"reached", "reached"}));
}

struct Silent {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*silence)(TrackTrigger&);
};

class SilentTriggers : public TrackScene, public ::testing::WithParamInterface<Silent> {};

TEST_P(SilentTriggers, DoNotFire) {
    PathFollower* follower = AddFollower(Straight(), 0.1, kUp);
    TrackTrigger* trigger = AddNote(follower, 0.2, "reached");
    // Silenced before the first frame; otherwise the run from 0.1 to 0.3 would pass 0.2 after
    // about 60 frames.
    GetParam().silence(*trigger);
    game.Frames(120);
    EXPECT_TRUE(notes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SilentTriggers,
    ::testing::Values(
        Silent{"disabled", [](TrackTrigger& t) { t.SetEnabled(false); }},
        Silent{"objectInactive", [](TrackTrigger& t) { t.gameObject().SetActive(false); }},
        Silent{"destroyed",
               [](TrackTrigger& t) { t.gameObject().engine().Destroy(&t.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackScene, CallsATargetThatIsDisabled) {
    PathFollower* follower = AddFollower(Straight(), 0.1, kUp);
    AddNote(follower, 0.2, "reached");
    // Disabling the target does not hold back the call, while disabling the trigger itself does,
    // as the table above shows.
    Probe()->SetEnabled(false);
    game.Frames(120);
    EXPECT_EQ(notes(), Notes{"reached"});
}

class PassedTogether : public TrackScene, public ::testing::WithParamInterface<TrackDirection> {};

// The whole track in one frame; added in an order that is neither the track's nor the travel's.
// Equal percents keep the order they were added in.
TEST_P(PassedTogether, FireInTheOrderPassed) {
    const bool up = GetParam() == kUp;
    // 6000 units a second is 100 units a frame, more than the 60-unit track. The trigger at the
    // starting end is left, not reached, hence five notes from six triggers.
    PathFollower* follower = AddFollower(Straight(), up ? 0.0 : 1.0, GetParam(), 6000.0f);
    AddNote(follower, 0.5, "0.5");
    AddNote(follower, 0.2, "0.2");
    AddNote(follower, 1.0, "1");
    AddNote(follower, 0.8, "0.8");
    AddNote(follower, 0.0, "0");
    AddNote(follower, 0.5, "0.5 again");
    game.Frames(1);
    // The downward list is not the upward one reversed: the two triggers at 0.5 keep their order
    // in both.
    const Notes expected = up ? Notes{"0.2", "0.5", "0.5 again", "0.8", "1"}
                              : Notes{"0.8", "0.5", "0.5 again", "0.2", "0"};
    EXPECT_EQ(notes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PassedTogether, ::testing::Values(kUp, kDown),
                         [](const auto& info) {
                             return info.param == kUp ? "towardOne" : "towardZero";
                         });

struct Interrupt {
    // Passed to AddTrigger to select the call, and also used as the test's name, so it may hold
    // only letters, digits and underscores.
    const char* operation;
    const char* note;
};

class InterruptingCalls : public TrackScene, public ::testing::WithParamInterface<Interrupt> {};

// Three triggers passed in one frame; the middle one's call takes the follower out of its run,
// so the third does not fire, in that frame or later.
TEST_P(InterruptingCalls, EndTheAdvance) {
    PathFollower* follower = AddFollower(Straight(), 0.0, kUp, 6000.0f);
    Probe()->target = &follower->gameObject();
    Probe()->follower = follower;
    AddNote(follower, 0.2, "first");
    AddTrigger(follower, 0.3, GetParam().operation);
    AddNote(follower, 0.4, "third");
    // Uninterrupted, the first frame would run to the end and fire the third as well. The second
    // frame shows that its call is dropped, not postponed.
    game.Frames(2);
    EXPECT_EQ(notes(), (Notes{"first", GetParam().note}));
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptingCalls,
                         ::testing::Values(Interrupt{"Hide", "hide"},
                                           Interrupt{"DisableFollower", "disable"}),
                         [](const auto& info) { return std::string(info.param.operation); });

TEST_F(TrackScene, ARestartFromACallEndsTheAdvanceAndCarriesOnFromThere) {
    PathFollower* follower = AddFollower(Straight(), 0.0, kUp, 6000.0f);
    Probe()->follower = follower;
    AddNote(follower, 0.2, "first");
    AddTrigger(follower, 0.3, "RestartFollower");  // back to 0.5
    AddNote(follower, 0.4, "passed before the restart");
    AddNote(follower, 0.6, "ahead of the restart");
    game.Frames(1);
    EXPECT_EQ(notes(), (Notes{"first", "restart"}));
    // Exact, because the rest of the frame's 100 units is not spent after the restart.
    EXPECT_EQ(follower->percent(), 0.5);
    // From 0.5 the trigger at 0.6 is ahead. The one at 0.3 is behind, so it cannot restart the
    // follower a second time.
    game.Frames(1);
    EXPECT_EQ(notes(), (Notes{"first", "restart", "ahead of the restart"}));
}

// The way a level wires the arrival at the pool: the runner, placed from a template, is watched
// through its id; the arrival call deactivates it, and it moves no further.
TEST(TriggerLevel, WatchesAFollowerPlacedFromATemplate) {
    TestGame game(TestGame::Fixture("track/root"));
    // The result is an error text, empty on success. The test stops here on failure, since the
    // lookups below need the scene's objects.
    ASSERT_EQ(game.LoadFixture("track/pool.json"), "");
    GameObject* runner = game.engine.Find("Runner");
    GameObject* probeObject = game.engine.Find("Probe");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(probeObject, nullptr);
    auto* probe = probeObject->GetComponent<TrackProbe>();
    auto* follower = runner->GetComponent<PathFollower>();

    game.Frames(600);
    EXPECT_EQ(probe->notes, (Notes{"slide", "hide"}));
    EXPECT_FALSE(runner->activeSelf());
    EXPECT_NEAR(follower->percent(), 0.1, 0.01);
}

}  // namespace
