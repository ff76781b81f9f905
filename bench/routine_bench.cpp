// A routine's wait and resume through the engine's timer queue against a bare heap of function
// pointers that re-schedule themselves, with the same number of waits in every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TimerQueue.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kDueTolerance = 1e-6;

// Both contenders count their steps here, so each run reports its waits per frame.
std::int64_t steps = 0;

void CountStep() {
    ++steps;
    benchmark::DoNotOptimize(steps);
}

class Stepper final : public Component {
  public:
    Routine Loop(double wait) {
        for (;;) {
            CountStep();
            co_await Wait(wait);
        }
    }
};

// The least a timer queue can be: entries ordered by due time, then by scheduling order.
class HeapTimers {
  public:
    using Callback = void (*)(HeapTimers&);

    void SetClock(double now) { now_ = now; }

    void Schedule(Callback callback, double delay) {
        heap_.push_back({now_ + delay, nextSeq_++, callback});
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }

    // What is scheduled during the pass waits for the next one. Such an entry sorts after every
    // older entry that is already due (its due time is now or later and its sequence is
    // larger), so the pass can stop at the first one.
    void RunDue() {
        const std::uint64_t passStart = nextSeq_;
        while (!heap_.empty() && heap_.front().due <= now_ + kDueTolerance &&
               heap_.front().seq < passStart) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            const Entry entry = heap_.back();
            heap_.pop_back();
            entry.callback(*this);
        }
    }

  private:
    struct Entry {
        double due;
        std::uint64_t seq;
        Callback callback;
    };

    static bool Later(const Entry& a, const Entry& b) {
        if (a.due != b.due) return a.due > b.due;
        return a.seq > b.seq;
    }

    std::vector<Entry> heap_;
    double now_ = 0.0;
    std::uint64_t nextSeq_ = 0;
};

template <int WaitFrames>
void HeapStep(HeapTimers& timers) {
    CountStep();
    timers.Schedule(&HeapStep<WaitFrames>, WaitFrames * kFrameTime);
}

void ReportWaits(benchmark::State& state, std::int64_t startSteps) {
    state.SetItemsProcessed(steps - startSteps);
    state.counters["waits_per_frame"] = benchmark::Counter(static_cast<double>(steps - startSteps) /
                                                           static_cast<double>(state.iterations()));
}

// Wait(0) resumes in the next frame; Wait(one frame) is the shortest wait measured in time.
template <int WaitFrames>
void BM_RoutineWait(benchmark::State& state) {
    Engine engine;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto* stepper = engine.CreateObject("stepper")->AddComponent<Stepper>();
        stepper->StartRoutine(stepper->Loop(WaitFrames * kFrameTime));
    }
    TimerQueue& timers = engine.Timers();
    std::int64_t frame = 1;
    const std::int64_t startSteps = steps;
    for (auto _ : state) {
        timers.SetClock(static_cast<double>(frame) * kFrameTime, frame);
        timers.RunDue();
        ++frame;
    }
    ReportWaits(state, startSteps);
}

template <int WaitFrames>
void BM_HeapTimersWait(benchmark::State& state) {
    HeapTimers timers;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        HeapStep<WaitFrames>(timers);
    std::int64_t frame = 1;
    const std::int64_t startSteps = steps;
    for (auto _ : state) {
        timers.SetClock(static_cast<double>(frame) * kFrameTime);
        timers.RunDue();
        ++frame;
    }
    ReportWaits(state, startSteps);
}

void BM_RoutineWaitZero(benchmark::State& state) {
    BM_RoutineWait<0>(state);
}
void BM_RoutineWaitFrame(benchmark::State& state) {
    BM_RoutineWait<1>(state);
}
void BM_HeapTimersWaitZero(benchmark::State& state) {
    BM_HeapTimersWait<0>(state);
}
void BM_HeapTimersWaitFrame(benchmark::State& state) {
    BM_HeapTimersWait<1>(state);
}

}  // namespace

BENCHMARK(BM_RoutineWaitZero)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_HeapTimersWaitZero)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutineWaitFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_HeapTimersWaitFrame)->Arg(100)->Arg(1000)->Arg(10000);
