// Raising a game event against the plainest loop over the same listeners and against a
// general-purpose signal library.

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameEvent.h"
#include "platform/scene/GameObject.h"

namespace {

struct Raiser {
    static inline GameEvent<> tick{"benchTick"};
};

// Listens the way gameplay components do: from OnEnable, while enabled.
class Listener final : public Component {
  public:
    void OnEnable() override { Listen(Raiser::tick, &Listener::Hit); }

    void Hit() {
        ++hits;
        benchmark::DoNotOptimize(hits);
    }

    std::int64_t hits = 0;
};

// The same listener objects serve every contender, so they all touch the same memory.
struct ListenerScene {
    explicit ListenerScene(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            listeners.push_back(engine.CreateObject("listener")->AddComponent<Listener>());
        }
    }

    // A contender that skipped a listener would look fast for the wrong reason.
    void CheckEveryoneHeard(benchmark::State& state) const {
        for (const Listener* listener : listeners) {
            if (listener->hits != static_cast<std::int64_t>(state.iterations())) {
                state.SkipWithError("a listener missed raises");
                return;
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(listeners.size()));
    }

    Engine engine;
    std::vector<Listener*> listeners;
};

void BM_EventRaise(benchmark::State& state) {
    ListenerScene scene(state.range(0));
    for (auto _ : state)
        Raiser::tick.Raise();
    scene.CheckEveryoneHeard(state);
}

void BM_FunctionLoop(benchmark::State& state) {
    ListenerScene scene(state.range(0));
    std::vector<std::function<void()>> calls;
    for (Listener* listener : scene.listeners)
        calls.push_back([listener] { listener->Hit(); });
    for (auto _ : state) {
        for (const auto& call : calls)
            call();
    }
    scene.CheckEveryoneHeard(state);
}

void BM_Signals2(benchmark::State& state) {
    ListenerScene scene(state.range(0));
    boost::signals2::signal<void()> signal;
    for (Listener* listener : scene.listeners)
        signal.connect([listener] { listener->Hit(); });
    for (auto _ : state)
        signal();
    scene.CheckEveryoneHeard(state);
}

}  // namespace

BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64);
