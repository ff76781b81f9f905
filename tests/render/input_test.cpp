/*
 * Feeds hand-made SDL events to PointerInput and checks the single touch that fingers, the left
 * mouse button and the space bar share. Expected places are in frame pixels, 1080x1920 with y up
 * from the bottom. Translate runs a list of events through a new PointerInput and keeps only the
 * changes that come out, which ExpectChanges compares in order and place. Separate tests ask
 * PressAt and Letterbox directly, and the last one sends a translated tap through the game's input
 * queue and reads it back frame by frame.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/window/PointerInput.h"
#include "platform/input/Input.h"
#include "render/Letterbox.h"
#include "render/SdlEvents.h"
#include "support/TestGame.h"

namespace {

struct Change {
    bool pressed;
    glm::vec2 at;
};

// A 540x960 window: frame pixels are window pixels doubled, y flipped.
std::vector<Change> Translate(const std::vector<SDL_Event>& events, int width = 540,
                              int height = 960) {
    // A new pointer for each call, so nothing held or last seen in one list of events leaks into
    // the next.
    PointerInput pointer;
    pointer.SetWindowSize(width, height);
    std::vector<Change> changes;
    for (const SDL_Event& event : events) {
        // Events that change nothing give an empty result and leave no entry, so the size of the
        // list is itself part of what the tests check.
        if (auto touch = pointer.Translate(event, 0.0))
            changes.push_back({touch->pressed, touch->position});
    }
    return changes;
}

void ExpectChanges(const std::vector<Change>& got, const std::vector<Change>& want) {
    // A fatal check, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].pressed, want[i].pressed) << "change " << i;
        EXPECT_NEAR(got[i].at.x, want[i].at.x, 0.5f) << "change " << i;
        EXPECT_NEAR(got[i].at.y, want[i].at.y, 0.5f) << "change " << i;
    }
}

// Finger places are shares of the window from the top left: (0.25, 0.75) becomes x 0.25 * 1080 =
// 270 and y (1 - 0.75) * 1920 = 480. Mouse places are window pixels: (100, 900) becomes (200, (960
// - 900) * 2 = 120). A release carries its own place, not that of the press.
TEST(PointerInput, FingerMouseAndSpaceEachPressAndReleaseTheOneTouch) {
    ExpectChanges(
        Translate({Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}),
        {{true, {270, 480}}, {false, {540, 960}}});
    ExpectChanges(
        Translate({Mouse(SDL_MOUSEBUTTONDOWN, 100, 900), Mouse(SDL_MOUSEBUTTONUP, 100, 900)}),
        {{true, {200, 120}}, {false, {200, 120}}});
    // The space bar presses where the pointer was last seen.
    ExpectChanges(Translate({Mouse(SDL_MOUSEMOTION, 270, 240), Key(SDL_KEYDOWN, SDLK_SPACE),
                             Key(SDL_KEYUP, SDLK_SPACE)}),
                  {{true, {540, 1440}}, {false, {540, 1440}}});
}

// SDL also reports a touch as mouse events marked SDL_TOUCH_MOUSEID. Five events must give two
// changes; if the marked motion counted, the touch would jump to (20, 1900).
TEST(PointerInput, ATouchIsNotAlsoAMousePress) {
    ExpectChanges(
        Translate({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                   Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                   Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID),
                   Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                   Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
        {{true, {540, 960}}, {false, {540, 960}}});
}

// The event is made by a function without captures, so it is built when the test runs. The name
// becomes part of the test's name, so it must be unique and hold only characters googletest
// accepts there.
struct Ignored {
    const char* name;
    SDL_Event (*event)();
};

class WhatIsNotThePrimaryFinger : public ::testing::TestWithParam<Ignored> {};

// The event meets a pointer that holds nothing, so the two releases in the list have no press to
// end.
TEST_P(WhatIsNotThePrimaryFinger, ChangesNothing) {
    EXPECT_TRUE(Translate({GetParam().event()}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    PointerInput, WhatIsNotThePrimaryFinger,
    ::testing::Values(
        Ignored{"RightButton", [] { return Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT); }},
        Ignored{"OtherKey", [] { return Key(SDL_KEYDOWN, SDLK_a); }},
        Ignored{"RepeatedSpace", [] { return Key(SDL_KEYDOWN, SDLK_SPACE, 1); }},
        Ignored{"ReleaseOfAnUnknownFinger", [] { return Finger(SDL_FINGERUP, 9, 0.1f, 0.1f); }},
        Ignored{"MouseMotion", [] { return Mouse(SDL_MOUSEMOTION, 10, 10); }},
        Ignored{"ReleaseWithoutAPress", [] { return Mouse(SDL_MOUSEBUTTONUP, 10, 10); }}),
    [](const ::testing::TestParamInfo<Ignored>& info) { return std::string(info.param.name); });

// Moving the finger that holds the touch gives a further pressed change at its new place, hence
// three changes from five events.
TEST(PointerInput, ASecondFingerNeitherPressesAgainNorLetsGoOfTheFirst) {
    ExpectChanges(
        Translate({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                   Finger(SDL_FINGERUP, 2, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f),
                   Finger(SDL_FINGERUP, 1, 0.25f, 0.5f)}),
        {{true, {540, 960}}, {true, {270, 960}}, {false, {270, 960}}});
}

// The space bar goes down before the mouse button comes up, so only the last of the two releases
// ends the touch.
TEST(PointerInput, TheTouchIsHeldWhileAnySourceHoldsIt) {
    ExpectChanges(Translate({Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), Key(SDL_KEYDOWN, SDLK_SPACE),
                             Mouse(SDL_MOUSEBUTTONUP, 270, 480), Key(SDL_KEYUP, SDLK_SPACE)}),
                  {{true, {540, 960}}, {false, {540, 960}}});
    PointerInput pointer;
    EXPECT_FALSE(pointer.ReleaseAll(0.0));
    // The returned change is dropped; this call only makes the pointer hold something for
    // ReleaseAll to end.
    pointer.Translate(Key(SDL_KEYDOWN, SDLK_SPACE), 0.0);
    const auto release = pointer.ReleaseAll(0.0);
    ASSERT_TRUE(release);
    EXPECT_FALSE(release->pressed);
    EXPECT_FALSE(pointer.held());
}

// Presses in the bars are clamped to the frame's edge: x 10 gives (10 - 690) * 2 = -1360, held at
// 0, and x 1900 gives 2420, held at 1080.
TEST(PointerInput, PositionsGoThroughTheLetterboxOfAnyWindow) {
    // A landscape window 1920x960: the frame is 540 wide and centred, bars of 690 each side.
    ExpectChanges(
        Translate({Mouse(SDL_MOUSEBUTTONDOWN, 960, 480), Mouse(SDL_MOUSEBUTTONUP, 690, 0),
                   Mouse(SDL_MOUSEBUTTONDOWN, 10, 960), Mouse(SDL_MOUSEBUTTONUP, 1900, 480)},
                  1920, 960),
        {{true, {540, 960}}, {false, {0, 1920}}, {true, {0, 0}}, {false, {1080, 960}}});
}

TEST(PointerInput, APressHasAPlaceOnlyWhenAFingerOrTheLeftButtonGoesDown) {
    const struct {
        const char* what;
        SDL_Event event;
        std::optional<glm::vec2> at;
    } cases[] = {
        {"finger down", Finger(SDL_FINGERDOWN, 4, 0.25f, 0.75f), glm::vec2(270, 480)},
        {"left button down", Mouse(SDL_MOUSEBUTTONDOWN, 100, 900), glm::vec2(200, 120)},
        {"the mouse SDL makes of a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, 100, 900, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), std::nullopt},
        {"right button down", Mouse(SDL_MOUSEBUTTONDOWN, 100, 900, SDL_BUTTON_RIGHT), std::nullopt},
        {"space bar", Key(SDL_KEYDOWN, SDLK_SPACE), std::nullopt},
        {"finger up", Finger(SDL_FINGERUP, 4, 0.25f, 0.75f), std::nullopt},
        {"left button up", Mouse(SDL_MOUSEBUTTONUP, 100, 900), std::nullopt},
    };
    // No window size is set, so the expected places rest on a new PointerInput mapping positions
    // as a 540x960 window does.
    PointerInput pointer;
    for (const auto& c : cases) {
        const std::optional<glm::vec2> at = pointer.PressAt(c.event);
        ASSERT_EQ(at.has_value(), c.at.has_value()) << c.what;
        if (at) {
            EXPECT_NEAR(at->x, c.at->x, 0.5f) << c.what;
            EXPECT_NEAR(at->y, c.at->y, 0.5f) << c.what;
        }
    }
}

// The scale is the smaller of width / 1080 and height / 1920, and the origin is half of what is
// left over, in window pixels. For 540x1200 that is min(0.5, 0.625) = 0.5, a frame 960 high and
// 240 / 2 = 120 below and above it.
TEST(Letterbox, FitsThePortraitFrameAndCentresIt) {
    const struct {
        float width, height;
        float scale;
        glm::vec2 origin;
    } cases[] = {{540, 960, 0.5f, {0, 0}},
                 {1080, 960, 0.5f, {270, 0}},
                 {540, 1200, 0.5f, {0, 120}},
                 {2160, 3840, 2.0f, {0, 0}}};
    for (const auto& c : cases) {
        const Letterbox box(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.origin().x, c.origin.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.origin().y, c.origin.y) << c.width << "x" << c.height;
    }
}

TEST(PointerInput, ATranslatedTapReachesTheGameAsOnePressAndOneRelease) {
    TestGame game;
    PointerInput pointer;
    std::vector<SDL_Event> tap = {
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)};
    for (const SDL_Event& event : tap) {
        if (auto touch = pointer.Translate(event, 0.0)) game.engine.input().Queue(*touch);
    }
    std::vector<std::pair<bool, bool>> seen;
    // Press and release were both queued before the first frame, yet they must show in two
    // successive frames; seen together, the game could miss the tap. The two further frames prove
    // that neither is reported again.
    for (int i = 0; i < 4; ++i) {
        game.Frames(1);
        seen.emplace_back(Input::GetTouchDown(), Input::GetTouchUp());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{
                        {true, false}, {false, true}, {false, false}, {false, false}}));
}

}  // namespace
