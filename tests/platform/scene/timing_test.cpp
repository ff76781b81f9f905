#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TestGame.h"

namespace {

// Where in the frame the wait or delayed call is begun.
enum class Step { Build, FixedStep, Update, TimerQueue, TweenCallback };
enum class Kind { Wait, Invoke };

struct Case {
    Step step;
    Kind kind;
    double seconds;
    int framesAfterBegin;  // the frame it is due in, counted from the frame it was begun in
};

std::string Name(const Case& c) {
    const char* steps[] = {"Build", "FixedStep", "Update", "TimerQueue", "TweenCallback"};
    return std::string(steps[static_cast<int>(c.step)]) +
           (c.kind == Kind::Wait ? "Wait" : "Invoke") +
           std::to_string(static_cast<int>(std::lround(c.seconds * 10)));
}

// Begins one wait or delayed call in the chosen step and notes the frames it began and ended.
class Timer : public Component {
  public:
    Case c{};
    std::int64_t begun = -1;
    std::int64_t due = -1;

    void Awake() override {
        if (c.step == Step::Build) Begin();
        // The tween case begins from the completion of a short tween, in step 7.
        if (c.step == Step::TweenCallback) {
            Tweens::Value(this, 0.0f, 1.0f, 0.1f).OnComplete([this] { Begin(); });
        }
    }
    void FixedUpdate() override {
        if (c.step == Step::FixedStep && begun < 0) Begin();
    }
    void Update() override {
        if (c.step == Step::Update && begun < 0) Begin();
        // The timer-queue case begins from inside a delayed call that runs in step 6.
        if (c.step == Step::TimerQueue && begun < 0 && !armed) {
            armed = true;
            Invoke(&Timer::Begin, 0.0);
        }
    }

  private:
    void Begin() {
        begun = Time::frameCount;
        if (c.kind == Kind::Wait) {
            StartRoutine(Waiting());
        } else {
            Invoke(&Timer::Mark, c.seconds);
        }
    }
    Routine Waiting() {
        co_await Wait(c.seconds);
        Mark();
    }
    void Mark() {
        if (due < 0) due = Time::frameCount;
    }
    bool armed = false;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const double seconds[] = {0.0, 0.3, 0.5, 1.5, 2.0, 3.0};
    for (Step step :
         {Step::Build, Step::FixedStep, Step::Update, Step::TimerQueue, Step::TweenCallback}) {
        for (Kind kind : {Kind::Wait, Kind::Invoke}) {
            for (double s : seconds) {
                int frames = static_cast<int>(std::lround(s * 60.0));
                if (s == 0.0) {
                    // Wait(0) always resumes in the next frame; a delayed call of 0 runs in this
                    // frame's timer pass when that pass is still to come.
                    const bool passToCome = step == Step::FixedStep || step == Step::Update;
                    frames = (kind == Kind::Wait || !passToCome) ? 1 : 0;
                }
                cases.push_back({step, kind, s, frames});
            }
        }
    }
    return cases;
}

class DueFrame : public ::testing::TestWithParam<Case> {};

TEST_P(DueFrame, IsExact) {
    const Case c = GetParam();
    TestGame game;
    game.Frames(7);  // begin away from frame 0 so that frame and time arithmetic both show
    GameObject* object = game.engine.CreateObject("timer");
    object->SetActive(false);
    auto* timer = object->AddComponent<Timer>();
    timer->c = c;
    // Built during frame 6's end (the clock still reads frame 6), like a scene load.
    object->SetActive(true);
    game.Frames(200);
    ASSERT_GE(timer->begun, 0);
    ASSERT_GE(timer->due, 0) << "never ran";
    EXPECT_EQ(timer->due - timer->begun, c.framesAfterBegin);
}

INSTANTIATE_TEST_SUITE_P(Steps, DueFrame, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

TEST(TimerQueue, EntriesDueInOneFrameRunByDueTimeThenSchedulingOrder) {
    TestGame game;
    static std::vector<std::string> order;
    order.clear();
    struct Scheduler : Component {
        void Start() override {
            Invoke(&Scheduler::B, 0.5);
            StartRoutine(Routine1());
            Invoke(&Scheduler::A, 0.49);  // due earlier, in the same frame
            StartRoutine(Routine2());
        }
        Routine Routine1() {
            co_await Wait(0.5);
            order.push_back("routine1");
        }
        Routine Routine2() {
            co_await Wait(0.5);
            order.push_back("routine2");
        }
        void A() { order.push_back("a"); }
        void B() { order.push_back("b"); }
    };
    game.engine.CreateObject("s")->AddComponent<Scheduler>();
    game.Frames(31);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "routine1", "routine2"}));
}

TEST(Clock, TimeIsFrameTimesDtNotARunningSum) {
    TestGame game;
    game.Frames(100000);
    EXPECT_EQ(Time::time, 99999.0 * (1.0 / 60.0));
}

TEST(Clock, FixedStepsRunFiftyTimesPerSecondWithFixedDelta) {
    TestGame game;
    struct Counter : Component {
        int steps = 0;
        float delta = 0;
        void FixedUpdate() override {
            ++steps;
            delta = Time::deltaTime;
        }
    };
    auto* counter = game.engine.CreateObject("c")->AddComponent<Counter>();
    game.Frames(601);  // frames 0..600 cover ten seconds
    EXPECT_EQ(counter->steps, 500);
    EXPECT_FLOAT_EQ(counter->delta, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime, static_cast<float>(1.0 / 60.0));
}

}  // namespace
