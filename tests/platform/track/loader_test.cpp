/*
 * Loads level files and checks the tracks and followers that come out of them. LoadFixture returns
 * an error text that is empty on success, so broken levels are judged by that text and good ones
 * by what the engine holds afterwards. Each test has a TestGame of its own; the last loads two
 * levels into one game to see the first scene's tracks go.
 */
#include <gtest/gtest.h>

#include <string>

#include "TrackKit.h"

namespace {

// The file name, without folder and extension, also names the test case, so it must be unique and
// keep to letters, digits and underscores.
struct Broken {
    const char* file;
    const char* message;  // a part of the error that says where and what
};

class BrokenTrackLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTrackLevel, IsRefusedWithAMessageThatNamesWhere) {
    TestGame game;
    const std::string error =
        game.LoadFixture(std::string("track/broken/") + GetParam().file + ".json");
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // A refused level leaves no objects behind, even when the fault lies in a component and not in
    // the tracks.
    EXPECT_TRUE(game.engine.objects().empty());
}

// Tracks and points are counted from 0, so point 1 is the second. A track without an id can be
// named by its place alone.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenTrackLevel,
    ::testing::Values(
        Broken{"tracks_not_array",
               "tracks_not_array.json: 'tracks': expected an array of tracks, got {"},
        Broken{"track_without_id", "'tracks': track 0: needs an 'id'"},
        Broken{"one_point", "'tracks': track 'main': needs at least 2 points, has 1"},
        Broken{"bad_point", "'tracks': track 'main': point 1: expected [x, y, z], got [1,2]"},
        Broken{"same_points", "'tracks': track 'main': its points are all the same"},
        Broken{"bad_width", "'tracks': track 'main': 'width' must be a positive number, got 0"},
        Broken{"track_twice", "'tracks': track 'main' is given twice"},
        Broken{"unknown_track_key", "'tracks': track 'main': unknown key 'loop'"},
        Broken{"missing_track",
               "object 'Runner' (#runner), component PathFollower, field 'track': no track "
               "'side'"},
        Broken{"start_out_of_range",
               "component PathFollower, field 'startPercent': expected a percent from 0 to 1, got "
               "1.5"},
        Broken{"bad_direction",
               "field 'direction': expected \"towardOne\" or \"towardZero\", got \"backwards\""},
        Broken{"trigger_percent",
               "object 'Slide', component TrackTrigger, field 'percent': expected a percent from "
               "0 to 1, got -0.1"},
        Broken{"trigger_without_follower", "field 'follower': object #probe has no PathFollower"},
        Broken{"trigger_without_call",
               "component TrackTrigger, field 'call': required field missing"}),
    [](const auto& info) { return std::string(info.param.file); });

TEST(TrackLevel, ReadsEveryTrackWithItsWidth) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("track/course.json"), "");
    const TrackSystem& tracks = game.engine.tracks();
    ASSERT_EQ(tracks.All().size(), 2u);
    // Pins the order of All() as well as its size.
    EXPECT_EQ(tracks.All()[0]->id(), "main");
    EXPECT_EQ(tracks.Find("main")->width(), 2.5f);
    EXPECT_EQ(tracks.Find("side")->width(), Track::kDefaultWidth);
    ExpectNear(tracks.Find("main")->PointAt(1.0), {10, 1, -60});
    EXPECT_EQ(tracks.Find("nowhere"), nullptr);
}

TEST(TrackLevel, AFollowerLeftToItsDefaultsWaitsAtTheStart) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("track/course.json"), "");
    auto* walker = game.engine.Find("Walker")->GetComponent<PathFollower>();
    game.Frames(30);
    EXPECT_EQ(walker->percent(), 0.0);
    ExpectNear(walker->transform().position(), {5, 0, 0});
    walker->SetFollow(true);
    game.Frames(60);  // at the default 5 units a second
    // One second at 5 units a second is half of a 10 unit track; the 30 frames of waiting add
    // nothing.
    EXPECT_NEAR(walker->percent(), 0.5, 1e-6);
}

TEST(TrackLevel, ANewSceneHasOnlyItsOwnTracks) {
    TestGame game(TestGame::Fixture("track/root"));
    ASSERT_EQ(game.LoadFixture("track/course.json"), "");
    ASSERT_EQ(game.LoadFixture("track/pool.json"), "");
    ASSERT_EQ(game.engine.tracks().All().size(), 1u);
    EXPECT_EQ(game.engine.tracks().Find("side"), nullptr);
    // Both levels have a track called main, so its end point tells them apart: it was (10, 1, -60)
    // in the first.
    ExpectNear(game.engine.tracks().Find("main")->PointAt(1.0), {0, 0, -60});
}

}  // namespace
