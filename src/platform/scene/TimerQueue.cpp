#include "platform/scene/TimerQueue.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace {

// Waits are due in the first frame whose time reaches their end, less this tolerance for the
// rounding of frame times.
constexpr double kDueTolerance = 1e-6;

bool Later(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

}  // namespace

TimerQueue::~TimerQueue() {
    Clear();
}

void TimerQueue::Push(Entry entry) {
    // What is scheduled during a pass waits for the next one anyway: keep it out of the heap
    // until the pass is over instead of pushing and popping it again.
    if (inPass_) {
        deferred_.push_back(std::move(entry));
        return;
    }
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(),
                   [](const Entry& a, const Entry& b) { return Later(a, b); });
}

void TimerQueue::Start(Component& owner, coro::coroutine_handle<Routine::promise_type> handle) {
    auto* state = new RoutineState();
    state->handle = handle;
    state->owner = &owner;
    handle.promise().state = state;
    owner.routines_.push_back(state);
    Resume(state);
}

void TimerQueue::ScheduleCall(const Component& owner, BoundCall<> call, double delay) {
    Entry entry;
    entry.due = now_ + delay;
    entry.seq = nextSeq_++;
    entry.minFrame = frame_;
    entry.call = call;
    entry.owner = owner.Life();
    Push(std::move(entry));
}

void TimerQueue::Resume(RoutineState* state) {
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->cancelled || state->handle.done()) {
        Finish(state);
        return;
    }
    Entry entry;
    entry.due = now_ + state->waitSeconds;
    entry.seq = nextSeq_++;
    // Wait(0) never resumes in the call that began it: the next frame at the earliest.
    entry.minFrame = state->waitSeconds <= 0.0 ? frame_ + 1 : frame_;
    entry.routine = state;
    Push(std::move(entry));
}

void TimerQueue::Finish(RoutineState* state) {
    if (state->handle) {
        state->handle.destroy();
        state->handle = nullptr;
    }
    if (state->owner != nullptr) {
        auto& list = state->owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
    }
    delete state;
}

void TimerQueue::End(RoutineState& state) {
    if (state.running) {
        state.cancelled = true;
        return;
    }
    // The frame goes now; the state stays with its timer entry, which drops it when popped.
    state.handle.destroy();
    state.handle = nullptr;
    state.owner = nullptr;
}

void TimerQueue::RunDue() {
    const std::uint64_t passStart = nextSeq_;
    const auto later = [](const Entry& a, const Entry& b) { return Later(a, b); };
    inPass_ = true;
    while (!heap_.empty() && heap_.front().due <= now_ + kDueTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry entry = std::move(heap_.back());
        heap_.pop_back();
        if (entry.seq >= passStart || entry.minFrame > frame_) {
            deferred_.push_back(std::move(entry));
            continue;
        }
        if (entry.routine != nullptr) {
            if (entry.routine->handle) {
                Resume(entry.routine);
            } else {
                delete entry.routine;  // ended while it waited
            }
        } else if (!entry.owner.expired()) {
            entry.call();
        }
    }
    inPass_ = false;
    for (Entry& entry : deferred_)
        Push(std::move(entry));
    deferred_.clear();
}

void TimerQueue::Clear() {
    std::vector<Entry> entries;
    entries.swap(heap_);
    for (Entry& entry : entries) {
        if (entry.routine != nullptr) Finish(entry.routine);
    }
}
