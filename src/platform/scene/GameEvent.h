#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/scene/BoundCall.h"
#include "platform/scene/EventRegistry.h"

// A game event: a static list of listeners on the raising class.
//
// The listener list is an immutable snapshot. Subscribe and Unsubscribe build a new list and
// swap it in with compare-and-swap; Raise walks the snapshot it loaded when it began, so a
// listener removed during a raise is still called in that raise and one added is not.
// Snapshots are reference counted by the raises walking them (events are only ever raised on
// the main thread, so the count itself needs no atomics).
template <typename... Args>
class GameEvent final : public EventBase {
  public:
    using Listener = BoundCall<Args...>;

    explicit GameEvent(std::string name) : EventBase(std::move(name)) {}
    ~GameEvent() override { Release(current_.load()); }
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    template <typename T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Replace([&](std::vector<Listener>& list) {
            list.push_back(Listener(object, method));
            return true;
        });
    }

    template <typename T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const Listener gone(object, method);
        Replace([&](std::vector<Listener>& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == gone) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
    }

    void Raise(Args... args) {
        Snapshot* snapshot = current_.load(std::memory_order_acquire);
        if (TraceEnabled()) Trace(args...);
        if (snapshot == nullptr) return;
        ++snapshot->raises;
        for (const Listener& listener : snapshot->listeners)
            listener(args...);
        Release(snapshot);
    }

    std::size_t ListenerCount() const {
        const Snapshot* snapshot = current_.load(std::memory_order_acquire);
        return snapshot == nullptr ? 0 : snapshot->listeners.size();
    }

    void Reset() override {
        Snapshot* old = current_.exchange(nullptr);
        Release(old);
    }

    bool IsSubscribed(const Component* component) const override {
        const Snapshot* snapshot = current_.load(std::memory_order_acquire);
        if (snapshot == nullptr) return false;
        for (const Listener& listener : snapshot->listeners) {
            if (listener.owner() == component) return true;
        }
        return false;
    }

    void Drop(const Component* component) override {
        Replace([&](std::vector<Listener>& list) {
            std::size_t kept = 0;
            for (const Listener& listener : list) {
                if (listener.owner() != component) list[kept++] = listener;
            }
            const bool changed = kept != list.size();
            list.resize(kept);
            return changed;
        });
    }

  private:
    struct Snapshot {
        std::vector<Listener> listeners;
        int raises = 1;  // the event's own hold while the snapshot is current
    };

    static void Release(Snapshot* snapshot) {
        if (snapshot != nullptr && --snapshot->raises == 0) delete snapshot;
    }

    template <typename Edit>
    void Replace(Edit edit) {
        Snapshot* old = current_.load(std::memory_order_acquire);
        for (;;) {
            auto* next = new Snapshot();
            if (old != nullptr) next->listeners = old->listeners;
            if (!edit(next->listeners)) {
                delete next;
                return;
            }
            if (next->listeners.empty()) {
                delete next;
                next = nullptr;
            }
            if (current_.compare_exchange_weak(old, next, std::memory_order_acq_rel)) break;
            delete next;
        }
        Release(old);
    }

    void Trace(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            EmitTrace("");
        } else {
            (EmitTrace(PayloadText(args)), ...);
        }
    }

    std::atomic<Snapshot*> current_{nullptr};
};
