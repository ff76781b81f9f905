#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "support/TestGame.h"

namespace {

struct Seen {
    bool down;
    bool up;
    bool held;
    glm::vec2 position;
};

// What the game reads through the facade in each frame, from the first.
std::vector<Seen> Play(TestGame& game, int frames) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
        game.Frames(1);
        seen.push_back({Input::GetTouchDown(), Input::GetTouchUp(), Input::GetTouch(),
                        Input::TouchPosition()});
    }
    return seen;
}

// A press and its release queued for the same moment are two frames of the one touch: held
// from the press until the release, at the press's place, then at the release's.
TEST(Touch, APressAndAReleaseTogetherAreSeenInTwoFramesInARow) {
    TestGame game;
    game.engine.input().Queue({TestGame::kFrame, true, {100.0f, 200.0f}});
    game.engine.input().Queue({TestGame::kFrame, false, {300.0f, 400.0f}});
    const std::vector<Seen> seen = Play(game, 4);
    const Seen want[] = {
        {false, false, false, {540.0f, 960.0f}},
        {true, false, true, {100.0f, 200.0f}},
        {false, true, false, {300.0f, 400.0f}},
        {false, false, false, {300.0f, 400.0f}},
    };
    ASSERT_EQ(seen.size(), std::size(want));
    for (std::size_t frame = 0; frame < seen.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(seen[frame].down, want[frame].down);
        EXPECT_EQ(seen[frame].up, want[frame].up);
        EXPECT_EQ(seen[frame].held, want[frame].held);
        EXPECT_EQ(seen[frame].position, want[frame].position);
    }
}

}  // namespace
