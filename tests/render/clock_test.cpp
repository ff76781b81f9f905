/*
 * Drives the engine through PlayClock instead of a window loop and checks that a pause stops game
 * time, that pause reasons are held apart and that a long frame is shortened. The fixture sets a
 * routine, a tween and a path follower going, and Now() reads all three together with Time::time.
 * That time is static, so tests compare it with a reading of their own.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/window/PlayClock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/track/PathFollower.h"
#include "platform/tween/Tweens.h"
#include "support/TestGame.h"

namespace {

class Ticker : public Component {
  public:
    int ticks = 0;
    // Counts once at its start and again after each 0.05 s of game time, so the count stands still
    // whenever game time does.
    Routine Count() {
        for (;;) {
            ++ticks;
            co_await Wait(0.05);
        }
    }
};

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event App(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// A routine, a tween and a path follower, all moving with game time.
class Clock : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed load returns from here with the pointers still null, and gtest then skips the
        // test body.
        ASSERT_EQ(game.LoadFixture("render/clock.json"), "");
        runner = game.engine.Find("Runner")->GetComponent<PathFollower>();
        piston = game.engine.Find("Piston");
        ticker = piston->AddComponent<Ticker>();
        game.Frames(1);
        ticker->StartRoutine(ticker->Count());
        Tweens::MoveLocalY(piston, 10.0f, 5.0f);
        Advance(10);
    }

    struct Snapshot {
        double time;
        double percent;
        float y;
        int ticks;
    };
    Snapshot Now() const {
        return {Time::time, runner->percent(), piston->transform.localPosition.y, ticker->ticks};
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i)
            clock.Advance(game.engine, 1.0 / 60.0);
    }

    TestGame game;
    PlayClock clock;
    PathFollower* runner = nullptr;
    GameObject* piston = nullptr;
    Ticker* ticker = nullptr;
};

TEST_F(Clock, NothingMovesWhilePausedAndEverythingGoesOnAfter) {
    const Snapshot before = Now();
    EXPECT_TRUE(clock.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(clock.paused());
    // Two seconds' worth of frames, compared exactly below: a paused clock may not add even a tiny
    // step.
    Advance(120);
    const Snapshot paused = Now();
    EXPECT_EQ(paused.time, before.time);
    EXPECT_EQ(paused.percent, before.percent);
    EXPECT_EQ(paused.y, before.y);
    EXPECT_EQ(paused.ticks, before.ticks);

    EXPECT_TRUE(clock.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
    Advance(12);
    const Snapshot after = Now();
    EXPECT_NEAR(after.time, before.time + 12.0 / 60.0, 1e-9) << "no time was lost or gained";
    EXPECT_GT(after.percent, before.percent);
    EXPECT_GT(after.y, before.y);
    // Twelve frames are 0.2 s, which is four waits of 0.05 s.
    EXPECT_EQ(after.ticks, before.ticks + 4);
}

TEST_F(Clock, EachReasonToPauseHoldsUntilItsOwnEnd) {
    const struct {
        SDL_Event pause;
        SDL_Event resume;
    } reasons[] = {{Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                   {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
                   {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)},
                   {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)}};
    for (const auto& first : reasons) {
        for (const auto& second : reasons) {
            // A fresh clock for each of the 16 pairs, hiding the fixture's. Where both reasons are
            // the same, two pauses must end with one resume, so repeats are not counted.
            PlayClock clock;
            clock.Handle(first.pause);
            clock.Handle(second.pause);
            EXPECT_TRUE(clock.paused());
            clock.Handle(first.resume);
            EXPECT_EQ(clock.paused(), &first != &second) << "another reason still holds";
            clock.Handle(second.resume);
            EXPECT_FALSE(clock.paused());
        }
    }
    EXPECT_FALSE(clock.Handle(Window(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(Clock, ALongRealFrameIsCutToATenth) {
    const double before = Time::time;
    const std::int64_t frame = game.frame();
    // Five seconds come back as 0.1, while 0.02 is under the limit and passes unchanged; each call
    // is still one engine frame.
    EXPECT_DOUBLE_EQ(clock.Advance(game.engine, 5.0), 0.1);
    EXPECT_DOUBLE_EQ(clock.Advance(game.engine, 0.02), 0.02);
    EXPECT_EQ(game.frame(), frame + 2);
    // A frame's time is the sum of the steps before it.
    clock.Advance(game.engine, 0.02);
    // The three calls added the fixture's last 1/60, then 0.1, then 0.02; the third call's own
    // step is not in yet.
    EXPECT_NEAR(Time::time, before + 1.0 / 60.0 + 0.1 + 0.02, 1e-9);
}

}  // namespace
