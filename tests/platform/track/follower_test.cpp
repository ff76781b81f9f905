/*
 * Steps path followers frame by frame along tracks and checks the percent they reach, the pose
 * they take and the trigger calls they cause. Most tests get a fresh game from the TrackScene
 * fixture: they add a track, put a follower on it, run some frames and read back percent() and
 * transform(). The expected percents come from speed times elapsed time, divided by the track's
 * length. The last test loads a level instead, to see that the values of a file reach the
 * follower.
 */
#include <gtest/gtest.h>

#include "TrackKit.h"

namespace {

// One run: speed is in units a second, and start is a percent from 0 to 1, so 0.9 with TowardZero
// leaves nine tenths of the track to go.
struct Journey {
    const char* name;
    bool curved;
    float speed;
    TrackDirection direction;
    double start;
};

class FollowerRuns : public TrackScene, public ::testing::WithParamInterface<Journey> {};

// Counted in frames: the follower moves in the frame of its Start, one frame's distance each
// frame.
TEST_P(FollowerRuns, CoverSpeedUnitsEverySecond) {
    const Journey run = GetParam();
    const Track* track = run.curved ? AddTrack("curve", CurvedPoints()) : Straight();
    PathFollower* follower = AddFollower(track, run.start, run.direction, run.speed);
    // Percent falls on the way to zero; the sign turns its change into a positive distance that
    // compares with speed times time.
    const double sign = run.direction == TrackDirection::TowardZero ? -1.0 : 1.0;
    // The counts add up, so the checks fall after 1, 60 and 90 frames. At speed 6 on the 60 unit
    // track, 60 frames cover 6 units, a change of 0.1 in percent.
    for (int frames : {1, 59, 30}) {
        game.Frames(frames);
        const double seconds = game.frame() * TestGame::kFrame;
        // Measured a second way, from the points themselves. Chord lengths are positive whichever
        // way the span runs, so no sign is needed.
        const double covered = CurveDistance(*track, run.start, follower->percent());
        EXPECT_NEAR(sign * (follower->percent() - run.start) * track->Length(), run.speed * seconds,
                    1e-4)
            << game.frame() << " frames";
        EXPECT_NEAR(covered, run.speed * seconds, 1e-4);  // the points are floats
        ExpectNear(follower->transform().position(), track->PointAt(follower->percent()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowerRuns,
    ::testing::Values(Journey{"straightTowardOne", false, 6.0f, TrackDirection::TowardOne, 0.0},
                      Journey{"straightTowardZero", false, 2.5f, TrackDirection::TowardZero, 0.9},
                      Journey{"curvedTowardOne", true, 5.0f, TrackDirection::TowardOne, 0.1},
                      Journey{"curvedTowardZero", true, 9.0f, TrackDirection::TowardZero, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A way to halt a follower and the matching way to set it going again. Lambdas without captures
// convert to these plain function pointers.
struct Halt {
    const char* name;
    void (*stop)(PathFollower&);
    void (*resume)(PathFollower&);
};

class FollowerHalts : public TrackScene, public ::testing::WithParamInterface<Halt> {};

TEST_P(FollowerHalts, StandStillUntilResumed) {
    PathFollower* follower = AddFollower(Straight(), 0.2, TrackDirection::TowardOne);
    // One frame first, so the follower is already under way, at 0.2 + 1/600, when it is stopped.
    game.Frames(1);
    GetParam().stop(*follower);
    const double stopped = follower->percent();
    const glm::vec3 place = follower->transform().position();
    game.Frames(30);
    EXPECT_EQ(follower->percent(), stopped);
    EXPECT_EQ(follower->transform().position(), place);

    GetParam().resume(*follower);
    game.Frames(1);
    // Exactly one frame's step: the 30 frames spent standing, worth 30/600 = 0.05, must not be
    // made up after the resume.
    EXPECT_NEAR(follower->percent(), stopped + 1.0 / 600.0, 1e-9);
}

// A speed below zero belongs in this table because it means standing still, not travel the other
// way; that is the business of TrackDirection.
INSTANTIATE_TEST_SUITE_P(
    Table, FollowerHalts,
    ::testing::Values(Halt{"followOff", [](PathFollower& f) { f.SetFollow(false); },
                           [](PathFollower& f) { f.SetFollow(true); }},
                      Halt{"objectInactive",
                           [](PathFollower& f) { f.gameObject().SetActive(false); },
                           [](PathFollower& f) { f.gameObject().SetActive(true); }},
                      Halt{"componentDisabled", [](PathFollower& f) { f.SetEnabled(false); },
                           [](PathFollower& f) { f.SetEnabled(true); }},
                      Halt{"speedBelowZero", [](PathFollower& f) { f.SetSpeed(-3.0f); },
                           [](PathFollower& f) { f.SetSpeed(6.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackScene, AParentOutOfPlayHoldsTheFollowerToo) {
    PathFollower* follower = AddFollower(Straight(), 0.2, TrackDirection::TowardOne);
    GameObject* holder = game.engine.CreateObject("holder");
    follower->gameObject().SetParent(holder);
    // The follower's own flags stay on and its parent alone goes out of play. No frame has run
    // yet, so the percent must remain the start percent exactly.
    holder->SetActive(false);
    game.Frames(10);
    EXPECT_EQ(follower->percent(), 0.2);
}

// The unnamed namespace matters here: track_test.cpp has a different struct of the same name.
struct EndCase {
    const char* name;
    TrackDirection direction;
    double start;
    double end;
};

class FollowerEnds : public TrackScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FollowerEnds, StopExactlyAtTheEndAndKeepFollowing) {
    const Track* track = AddTrack("curve", CurvedPoints());
    PathFollower* follower = AddFollower(track, GetParam().start, GetParam().direction, 8.0f);
    // Two seconds at speed 8 make 16 units, while the 3 percent left of this curve is about 2
    // units. The end comes early, and the remaining frames must not move the follower off it.
    game.Frames(120);
    // Compared without tolerance: the last step has to land on 1.0 or 0.0 itself, not a rounding
    // error away from it.
    EXPECT_EQ(follower->percent(), GetParam().end);
    EXPECT_TRUE(follower->follow);
    ExpectNear(follower->transform().position(), track->PointAt(GetParam().end));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowerEnds,
    ::testing::Values(EndCase{"towardOne", TrackDirection::TowardOne, 0.97, 1.0},
                      EndCase{"towardZero", TrackDirection::TowardZero, 0.03, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

class FollowerRestarts : public TrackScene, public ::testing::WithParamInterface<bool> {};

// Runs once with the follow flag on and once with it off, since Restart must neither set nor clear
// it.
TEST_P(FollowerRestarts, MoveAtOnceKeepTheFollowFlagAndFireNothing) {
    const bool following = GetParam();
    const Track* track = AddTrack("curve", CurvedPoints());
    PathFollower* follower = AddFollower(track, 0.2, TrackDirection::TowardOne);
    AddNote(follower, 0.5, "passed");
    game.Frames(2);
    follower->SetFollow(following);

    // The jump from about 0.2 to 0.7 crosses the trigger at 0.5. Place and heading are checked
    // before another frame runs, so Restart itself has to set the pose.
    follower->Restart(0.7);
    EXPECT_EQ(follower->percent(), 0.7);
    ExpectNear(follower->transform().position(), track->PointAt(0.7));
    EXPECT_GT(glm::dot(follower->transform().forward(), track->TangentAt(0.7)), 0.999f);
    EXPECT_EQ(follower->follow, following);

    game.Frames(3);
    EXPECT_TRUE(notes().empty());
    // One comparison serves both cases: a following runner has moved past 0.7 after three frames,
    // a standing one has not.
    EXPECT_EQ(follower->percent() > 0.7, following);
    follower->Restart(0.3);  // back across the trigger
    // At 0.1 units a frame the runner cannot get from 0.3 to 0.5 here, so a note could come from
    // the jump alone.
    game.Frames(1);
    EXPECT_TRUE(notes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FollowerRestarts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "following" : "standing"; });

// Restart clamps its argument: 1.4 becomes 1.0 and -2.0 becomes 0.0.
TEST_F(TrackScene, RestartOutsideTheTrackStopsAtItsEnd) {
    const Track* track = Straight();
    PathFollower* follower = AddFollower(track, 0.2, TrackDirection::TowardOne);
    follower->Restart(1.4);
    EXPECT_EQ(follower->percent(), 1.0);
    follower->Restart(-2.0);
    EXPECT_EQ(follower->percent(), 0.0);
    ExpectNear(follower->transform().position(), track->PointAt(0.0));
}

class FollowerFacing : public TrackScene, public ::testing::WithParamInterface<TrackDirection> {};

TEST_P(FollowerFacing, LooksWhereItGoesWithUpKeptUp) {
    const Track* track = AddTrack("curve", CurvedPoints());
    const bool towardZero = GetParam() == TrackDirection::TowardZero;
    PathFollower* follower = AddFollower(track, 0.5, GetParam(), 4.0f);
    // Six looks, 20 frames apart, cover 8 units from the middle of the curve, which keeps the
    // follower well clear of both ends.
    for (int i = 0; i < 6; ++i) {
        game.Frames(20);
        const Transform& pose = follower->transform();
        // The tangent points toward increasing percent, so it is reversed for a follower that goes
        // toward zero.
        const glm::vec3 travel =
            track->TangentAt(follower->percent()) * (towardZero ? -1.0f : 1.0f);
        EXPECT_GT(glm::dot(pose.forward(), travel), 0.9999f) << follower->percent();
        EXPECT_NEAR(pose.right().y, 0.0f, 1e-5f);  // never rolled
        // A level right side would also fit a pose that hangs upside down; this rules that out.
        EXPECT_GT(pose.up().y, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FollowerFacing,
                         ::testing::Values(TrackDirection::TowardOne, TrackDirection::TowardZero),
                         [](const auto& info) {
                             return info.param == TrackDirection::TowardOne ? "towardOne"
                                                                            : "towardZero";
                         });

// Straight up, the heading alone does not say which way is right: the last one is kept.
TEST_F(TrackScene, AVerticalStretchKeepsTheLastRightHandSide) {
    PathFollower* follower =
        AddFollower(AddTrack("level", {{0, 0, 0}, {10, 0, 0}}), 0.5, TrackDirection::TowardOne);
    follower->Restart(0.5);
    // Right is forward cross up: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1).
    ExpectNear(follower->transform().right(), {0, 0, 1});
    // The same follower is moved to another track, so it still has a last right side to keep.
    // Forward is now parallel to up, and their cross product is zero.
    follower->track = AddTrack("lift", {{0, 0, 0}, {0, 10, 0}});
    follower->Restart(0.5);
    ExpectNear(follower->transform().forward(), {0, 1, 0});
    ExpectNear(follower->transform().right(), {0, 0, 1});
}

TEST_F(TrackScene, TurningRoundAtTheEndFacesTheOtherWayAtOnce) {
    const Track* track = Straight();
    // At speed 60 a frame covers 1 unit, but from 0.99 only 0.6 units remain. The first frame
    // reaches the end, and the second must keep the heading there.
    PathFollower* follower = AddFollower(track, 0.99, TrackDirection::TowardOne, 60.0f);
    game.Frames(2);
    ExpectNear(follower->transform().forward(), {1, 0, 0});
    follower->SetDirection(TrackDirection::TowardZero);
    game.Frames(1);
    ExpectNear(follower->transform().forward(), {-1, 0, 0});
    // A full step of 1 unit back from 1.0: the 0.4 units cut off at the end are not carried over.
    EXPECT_NEAR(follower->percent(), 1.0 - 1.0 / 60.0, 1e-9);
}

// A trigger of the second follower hides the first, which has moved already in that frame. The
// first was awoken late, so it joined the track service after the second; the order is still
// the scene's.
TEST_F(TrackScene, FollowersAdvanceInSceneOrder) {
    const Track* track = Straight();
    GameObject* late = game.engine.CreateObject("first");
    late->SetActive(false);
    // Set up by hand rather than with AddFollower, because the object has to be inactive before
    // the component is added.
    auto* first = late->AddComponent<PathFollower>();
    first->track = track;
    first->speed = 6.0f;
    first->follow = true;
    PathFollower* second = AddFollower(track, 0.0, TrackDirection::TowardOne, 6.0f, "second");
    Probe()->target = late;
    AddTrigger(second, 0.0025, "Hide");  // reached in the second frame
    game.Frames(1);
    late->SetActive(true);  // starts, and so moves, from the next frame
    // In the first of these frames the late follower moves 1/600, then the other goes from 1/600
    // to 2/600, past 0.0025, and hides it. In the next it is out of play. With the order reversed
    // it would be hidden while still at 0.
    game.Frames(2);
    EXPECT_EQ(notes(), std::vector<std::string>{"hide"});
    EXPECT_NEAR(first->percent(), 1.0 / 600.0, 1e-9);
}

TEST(FollowerLevel, StandsAtItsStartPercentBeforeTheFirstFrame) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("track/course.json"), "");
    const Track* track = game.engine.tracks().Find("main");
    GameObject* rival = game.engine.Find("Rival");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(rival, nullptr);
    auto* follower = rival->GetComponent<PathFollower>();
    // No frame has run, so loading alone must have set both the percent and the place.
    EXPECT_EQ(follower->percent(), 0.75);
    ExpectNear(rival->transform.position(), track->PointAt(0.75));

    game.Frames(60);  // toward zero at 3 units a second, its level values
    EXPECT_NEAR(follower->percent(), 0.75 - 3.0 / track->Length(), 1e-6);
}

}  // namespace
