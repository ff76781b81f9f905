/*
 * Checks in which frame tweens start, update and complete, and in which order. The single-tween
 * tests cover delays, the moment the start value is taken, and the exact end value. The others
 * start tweens from the callbacks of running ones: such a tween first updates in the next frame,
 * but one started from a completion counts its time from the exact end of its predecessor.
 * Expected frames come from 60 frames a second, rounded up to the first frame that reaches the
 * time.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TweenTest.h"

namespace {

using Timing = TweenTest;

TEST(TimingCases, DelayEndsInTheFirstFrameThatReachesItsEnd) {
    struct Case {
        float delay;
        int framesLater;
    };
    // 0.1 and 1/3 land on frame times only within rounding; 0.105 falls between two frames.
    const Case cases[] = {{0.0f, 0}, {0.1f, 6}, {0.105f, 7}, {1.0f / 3.0f, 20}, {2.0f, 120}};
    for (const Case& c : cases) {
        TestGame game;
        std::int64_t firstUpdate = -1;
        auto* owner = game.engine.CreateObject("owner")->AddComponent<FrameScript>();
        owner->frame = 3;
        owner->run = [&, owner] {
            Tweens::Value(owner, 0.0f, 1.0f, 1.0f).Delay(c.delay).OnUpdate([&](float) {
                // Keeps only the first update; the later ones must not overwrite it.
                if (firstUpdate < 0) firstUpdate = Time::frameCount;
            });
        };
        // Enough for the longest case, which first updates in frame 3 + 120 = 123.
        game.Frames(130);
        EXPECT_EQ(firstUpdate, 3 + c.framesLater) << "delay " << c.delay;
    }
}

TEST_F(Timing, StartValuesAreTakenWhenTheDelayEnds) {
    GameObject* piston = Object("piston", {0.0f, -1.0f, 0.0f});
    // The delay runs from frame 1 to frame 31 and the move from there to frame 91. The two writes
    // below fall inside the delay.
    At(1, [&] { Tweens::MoveLocalY(piston, 5.0f, 1.0f).Delay(0.5f); });
    At(10, [&] { piston->transform.localPosition.y = 7.0f; });
    At(20, [&] { piston->transform.localPosition.y = 2.0f; });

    PlayThrough(10);
    EXPECT_EQ(piston->transform.localPosition.y, 7.0f);  // nothing written during the delay
    PlayThrough(31);
    EXPECT_EQ(piston->transform.localPosition.y, 2.0f);  // started from where it was
    PlayThrough(61);
    // Halfway from 2 to 5. A start value taken at the call, -1, would give 2 here, and one taken
    // in frame 10 would give 6.
    EXPECT_NEAR(piston->transform.localPosition.y, 3.5f, 1e-5f);
    PlayThrough(91);
    EXPECT_EQ(piston->transform.localPosition.y, 5.0f);
}

TEST(TimingCases, LastUpdateGetsTheExactTargetAndCompletionFollowsInTheSameFrame) {
    for (Ease ease : {Ease::Linear, Ease::OutBounce, Ease::InBounce, Ease::OutBack}) {
        TestGame game;
        GameObject* object = game.engine.CreateObject("o");
        auto* owner = object->AddComponent<FrameScript>();
        std::vector<std::pair<std::int64_t, float>> values;
        // Recorded at completion and compared with the final count: equality means that the last
        // update came before the completion and none came after it.
        std::size_t updatesBeforeCompletion = 0;
        std::int64_t completed = -1;
        owner->frame = 2;
        owner->run = [&, owner, object, ease] {
            // 0.1 + (0.3 - 0.1) is not 0.3 in floats: the end must not be reached by arithmetic.
            Tweens::Value(owner, 0.1f, 0.3f, 0.35f)
                .Ease(ease)
                .OnUpdate([&](float value) { values.emplace_back(Time::frameCount, value); })
                .OnComplete([&] {
                    completed = Time::frameCount;
                    updatesBeforeCompletion = values.size();
                });
            Tweens::MoveLocalY(object, 0.7f, 0.35f).Ease(ease);
            Tweens::Scale(object, {0.3f, 0.7f, 1.1f}, 0.35f).Ease(ease);
        };
        game.Frames(40);
        const int e = static_cast<int>(ease);
        // 0.35 s is 21 frames, so a tween started in frame 2 ends in frame 23, with an update in
        // both.
        ASSERT_EQ(values.size(), 22u) << e;  // frames 2 to 23
        EXPECT_EQ(values.back(), std::make_pair(std::int64_t{23}, 0.3f)) << e;
        EXPECT_EQ(completed, 23) << e;
        EXPECT_EQ(updatesBeforeCompletion, values.size()) << e;
        EXPECT_EQ(object->transform.localPosition.y, 0.7f) << e;
        EXPECT_EQ(object->transform.localScale, glm::vec3(0.3f, 0.7f, 1.1f)) << e;
    }
}

// Two strokes that start each other from their completions, like the hammer and the pistons.
class Chain : public Component {
  public:
    struct Stroke {
        float delay;
        float duration;
        float y;
    };
    // Both strokes are filled in by the test before the first frame is played, since Start reads
    // them.
    Stroke first{};
    Stroke second{};
    std::vector<std::int64_t> completions;
    int missedTargets = 0;

    void Start() override { Run(first, second); }

  private:
    // Takes both strokes by value, because the completion callback uses them long after this call
    // has returned. Each completion calls it with the two swapped. The calls do not pile up on the
    // stack, as each one only starts a tween and returns.
    void Run(Stroke now, Stroke next) {
        Tweens::MoveLocalY(&gameObject(), now.y, now.duration)
            .Delay(now.delay)
            .Ease(Ease::OutBounce)
            .OnComplete([this, now, next] {
                completions.push_back(Time::frameCount);
                // An exact comparison: at completion the object must already stand on the target.
                if (transform().localPosition.y != now.y) ++missedTargets;
                Run(next, now);
            });
    }
};

TEST(TimingCases, ChainStartedFromCompletionsKeepsItsPeriodForHundredsOfCycles) {
    struct Case {
        const char* name;
        Chain::Stroke first;
        Chain::Stroke second;
        int cycles;
    };
    // The hammer: 2.2 s a cycle, with 0.2 s (which no float holds exactly) among its lengths. The
    // second has strokes of 30.6 frames: restarting at the frame time would add 0.4 frame a stroke.
    const Case cases[] = {
        {"hammer", {0.5f, 0.5f, 1.0f}, {1.0f, 0.2f, 0.0f}, 400},
        {"offFrame", {0.0f, 0.51f, 2.15f}, {0.0f, 0.51f, -0.04f}, 200},
    };
    for (const Case& c : cases) {
        TestGame game;
        auto* chain = game.engine.CreateObject("chain")->AddComponent<Chain>();
        chain->first = c.first;
        chain->second = c.second;
        // Adding 0.5 before the cut to an integer rounds to the nearest millisecond, so the float
        // for 0.2 becomes exactly 200. This works for the positive lengths used here.
        const auto ms = [](float seconds) {
            return static_cast<std::int64_t>(seconds * 1000.0f + 0.5f);
        };
        const std::int64_t cycleMs =
            ms(c.first.delay) + ms(c.first.duration) + ms(c.second.delay) + ms(c.second.duration);
        // The extra 0.1 s lets the frame of the last expected completion be played, as it can lie
        // after the exact end time.
        game.RunUntil(static_cast<double>(cycleMs * c.cycles) / 1000.0 + 0.1);

        // Started in frame 0 at time 0: stroke k ends in the first frame at or after its end.
        std::vector<std::int64_t> expected;
        std::int64_t endMs = 0;
        for (int k = 0; k < 2 * c.cycles; ++k) {
            const Chain::Stroke& stroke = k % 2 == 0 ? c.first : c.second;
            endMs += ms(stroke.delay) + ms(stroke.duration);
            // Rounds up in whole numbers, so the expectation itself cannot drift. The third
            // offFrame stroke ends at 1530 ms: 1530 * 60 = 91800, plus 999, over 1000 gives frame
            // 92. Restarting at frame times would give 93.
            expected.push_back((endMs * 60 + 999) / 1000);
        }
        // The chain may have gone on past the last expected stroke, so the surplus is cut off.
        // Having too few must stop the test first, as resize would pad the list with zeros.
        ASSERT_GE(chain->completions.size(), expected.size()) << c.name;
        chain->completions.resize(expected.size());
        EXPECT_EQ(chain->completions, expected) << c.name;
        EXPECT_EQ(chain->missedTargets, 0) << c.name;
    }
}

TEST_F(Timing, TweenStartedFromACompletionIsTimedFromTheEndOfTheOneThatCompleted) {
    auto* owner = Object()->AddComponent<FrameScript>();
    std::vector<std::pair<std::int64_t, float>> next;
    At(0, [&] {
        // Ends at 0.51 s, in frame 31 (0.5167 s).
        Tweens::Value(owner, 0.0f, 1.0f, 0.51f).OnComplete([&] {
            // Going from 0 to 1 in one second makes the value equal to the elapsed seconds, so it
            // shows directly where the timing began.
            Tweens::Value(owner, 0.0f, 1.0f, 1.0f).OnUpdate([&](float value) {
                next.emplace_back(Now(), value);
            });
        });
    });
    game.Frames(34);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].first, 32);  // what a pass makes waits for the next frame
    // 32/60 - 0.51 = 0.0233. Timed from frame 31 it would be 1/60 = 0.0167 instead.
    EXPECT_NEAR(next[0].second, 32.0 / 60.0 - 0.51, 1e-6);
    EXPECT_NEAR(next[1].second, 33.0 / 60.0 - 0.51, 1e-6);
}

TEST_F(Timing, TweensAdvanceInTheOrderTheyWereStartedAndNewOnesFromTheNextFrame) {
    auto* owner = Object()->AddComponent<FrameScript>();
    std::vector<std::string> log;
    const auto note = [&](const char* name) {
        // The name is captured by value, since the parameter is gone once this returns; the log
        // outlives the callbacks and is captured by reference.
        return [&log, name](float) { log.push_back(std::to_string(Now()) + name); };
    };
    At(1, [&] {
        bool made = false;
        // The flag is a local of the frame script, which has returned before the later updates
        // come. The callback therefore keeps its own copy, and mutable lets it change that copy
        // between calls.
        Tweens::Value(owner, 0.0f, 1.0f, 1.0f).OnUpdate([&, made](float) mutable {
            log.push_back(std::to_string(Now()) + "a");
            if (!made) Tweens::Value(owner, 0.0f, 1.0f, 1.0f).OnUpdate(note("c"));
            made = true;
        });
        Tweens::Value(owner, 0.0f, 1.0f, 1.0f).OnUpdate(note("b"));
    });
    game.Frames(3);
    // The tween named c is made during a's update in frame 1, before b has run, yet it neither
    // updates in that frame nor gets ahead of b in the next.
    EXPECT_EQ(log, (std::vector<std::string>{"1a", "1b", "2a", "2b", "2c"}));
}

}  // namespace
