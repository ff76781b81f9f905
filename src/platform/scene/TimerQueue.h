#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/BoundCall.h"
#include "platform/scene/Routine.h"

// The one queue of everything that waits for game time: routines between their steps and
// delayed calls. A pass runs what is due by due time, then in scheduling order; what is
// scheduled during a pass waits for the next one.
class TimerQueue {
  public:
    TimerQueue() = default;
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // The frame being played; waits begun now are measured from its time.
    void SetClock(double now, std::int64_t frame) {
        now_ = now;
        frame_ = frame;
    }

    // Takes the routine over: runs it at once up to its first wait.
    void Start(Component& owner, coro::coroutine_handle<Routine::promise_type> handle);
    void ScheduleCall(const Component& owner, BoundCall<> call, double delay);
    void RunDue();
    // Ends everything at once (a scene load, the engine's end).
    void Clear();
    // Ends one routine; a routine in the middle of a step ends at its next wait.
    static void End(RoutineState& state);

    std::size_t Pending() const { return heap_.size(); }

  private:
    struct Entry {
        double due = 0.0;
        std::uint64_t seq = 0;
        std::int64_t minFrame = 0;
        RoutineState* routine = nullptr;
        BoundCall<> call;
        std::weak_ptr<const void> owner;
    };

    void Push(Entry entry);
    void Resume(RoutineState* state);
    static void Finish(RoutineState* state);

    std::vector<Entry> heap_;
    std::vector<Entry> deferred_;
    double now_ = 0.0;
    std::int64_t frame_ = 0;
    std::uint64_t nextSeq_ = 0;
    bool inPass_ = false;
};
