// The tween pass with 10,000 endless yoyo moves against the least a game could write for the same
// motion (a loop over the objects that eases and writes their local Y), and 10,000 chains that
// start a new tween from every completion. Each reports the heap allocations made per frame,
// counted by the replaced global operator new below.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

std::int64_t allocations = 0;

}  // namespace

// Kept out of line: inlined next to a delete, g++ takes the malloc for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kLeg = 0.5f;
constexpr Ease kEase = Ease::OutBounce;

std::vector<GameObject*> MakeObjects(Engine& engine) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < kTweens; ++i)
        objects.push_back(engine.CreateObject("mover"));
    return objects;
}

// Runs frames one after another: game time is the frame number x dt, as in the engine.
template <typename Pass>
void RunFrames(benchmark::State& state, Pass pass, std::int64_t frame = 1) {
    // Only the pass is counted: the benchmark's own bookkeeping allocates now and then.
    std::int64_t counted = 0;
    for (auto _ : state) {
        Time::time = static_cast<double>(frame++) * kFrame;
        const std::int64_t before = allocations;
        pass();
        counted += allocations - before;
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs_per_frame"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
}

void BM_TweenAdvance_10000(benchmark::State& state) {
    Engine engine;
    for (GameObject* object : MakeObjects(engine))
        Tweens::MoveLocalY(object, 1.0f, kLeg).Ease(kEase).Loops(-1, LoopType::Yoyo);
    TweenSystem& tweens = engine.tweens();
    tweens.Advance();  // frame 0 takes the start values
    RunFrames(state, [&] { tweens.Advance(); });
}

// What a hand-written mover keeps per object and does per frame for the same motion.
struct Mover {
    GameObject* object;
    double start;
    double leg;
    float from;
    float to;
};

void MoveAll(std::vector<Mover>& movers, double now) {
    for (Mover& mover : movers) {
        const double legs = (now - mover.start) / mover.leg;
        const double leg = std::floor(legs);
        const double along = legs - leg;
        const bool back = (static_cast<std::int64_t>(leg) & 1) != 0;
        const float e = Eased(kEase, static_cast<float>(back ? 1.0 - along : along));
        mover.object->transform.localPosition.y = mover.from * (1.0f - e) + mover.to * e;
    }
}

void BM_TweenFloor_10000(benchmark::State& state) {
    Engine engine;
    std::vector<Mover> movers;
    for (GameObject* object : MakeObjects(engine))
        movers.push_back({object, 0.0, kLeg, object->transform.localPosition.y, 1.0f});
    RunFrames(state, [&] { MoveAll(movers, Time::time); });
}

// Chains that start their next stroke from each completion, as the pistons do: a new tween a
// stroke, every one taken from the pool.
void Stroke(GameObject* object, float y) {
    Tweens::MoveLocalY(object, y, kLeg).Ease(kEase).OnComplete([object, y] {
        Stroke(object, 1.0f - y);
    });
}

void BM_TweenChain_10000(benchmark::State& state) {
    Engine engine;
    for (GameObject* object : MakeObjects(engine))
        Stroke(object, 1.0f);
    TweenSystem& tweens = engine.tweens();
    // A few strokes first, so the pool has grown to what the chains need.
    constexpr int kWarmUp = 100;
    for (int frame = 0; frame < kWarmUp; ++frame) {
        Time::time = static_cast<double>(frame) * kFrame;
        tweens.Advance();
    }
    RunFrames(
        state, [&] { tweens.Advance(); }, kWarmUp);
}

}  // namespace

BENCHMARK(BM_TweenAdvance_10000);
BENCHMARK(BM_TweenFloor_10000);
BENCHMARK(BM_TweenChain_10000);
