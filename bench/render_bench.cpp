// One frame of a level-like scene drawn at phone size (540x960) in an offscreen window: three
// running couples, obstacles, a slide, a pool with its geyser and a HUD, two seconds into the
// race. Reported in wall time (a software GL driver draws on its own threads) with the draw calls
// per frame as a counter; the goals are at most 60 draw calls and under 16.7 ms with llvmpipe.
// The scene's collection alone (no GL) is measured beside it, and on a shipped level played from
// its winning script, what a frame costs the CPU to prepare for drawing (collection, the view,
// the UI's vertices: no GL call, so nothing of the software rasteriser) against the cost of
// simulating that same frame.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/headless/ScriptedInput.h"
#include "app/window/GlWindow.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "render/Renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

GlWindow& Offscreen(benchmark::State& state) {
    static GlWindow window;
    static const std::string error = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return window.Open(GlWindow::kDefaultWidth, GlWindow::kDefaultHeight, true);
    }();
    if (!error.empty()) state.SkipWithError(error.c_str());
    return window;
}

// The course two seconds in: everyone running, the blades turning, the geyser playing.
void MidRace(Engine& engine, benchmark::State& state) {
    const std::string error = engine.LoadSceneFile(std::string(CARRERA_SOURCE_ROOT) +
                                                   "/tests/fixtures/render/course.json");
    if (!error.empty()) state.SkipWithError(error.c_str());
    for (int i = 0; i < 120; ++i)
        engine.Tick(kFrame);
}

void BM_RenderMidRaceFrame(benchmark::State& state) {
    Offscreen(state);
    Engine engine;
    MidRace(engine, state);
    Renderer renderer;
    if (std::string error = renderer.Init(); !error.empty()) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        renderer.Render(engine, GlWindow::kDefaultWidth, GlWindow::kDefaultHeight,
                        static_cast<float>(kFrame));
        glFinish();
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().instances;
    state.counters["particles"] = renderer.stats().particles;
}
BENCHMARK(BM_RenderMidRaceFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CollectMidRaceScene(benchmark::State& state) {
    Offscreen(state);
    Engine engine;
    MidRace(engine, state);
    Renderer renderer;
    if (std::string error = renderer.Init(); !error.empty()) state.SkipWithError(error.c_str());
    for (auto _ : state)
        renderer.Animate(engine, static_cast<float>(kFrame));
}
BENCHMARK(BM_CollectMidRaceScene)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The second level from the start tap to the pendulums, from its winning script: eight seconds
// in, then the frames the benchmarks go through.
constexpr int kRaceFrames = 300;

void ShippedRace(Engine& engine, benchmark::State& state) {
    if (std::string error = engine.LoadBuild(); !error.empty()) state.SkipWithError(error.c_str());
    if (std::string error = engine.LoadSceneNow(2); !error.empty())
        state.SkipWithError(error.c_str());
    ScriptedInput script;
    const std::string input = std::string(CARRERA_SOURCE_ROOT) + "/tests/fixtures/win/level2.input";
    if (std::string error = script.Load(input); !error.empty()) state.SkipWithError(error.c_str());
    for (const TouchEvent& event : script.events())
        engine.input().Queue(event);
    for (int i = 0; i < 480; ++i)
        engine.Tick(kFrame);
}

void BM_SimulateShippedFrame(benchmark::State& state) {
    Engine engine;
    ShippedRace(engine, state);
    for (auto _ : state)
        engine.Tick(kFrame);
}
BENCHMARK(BM_SimulateShippedFrame)->Iterations(kRaceFrames)->Unit(benchmark::kMicrosecond);

void BM_PrepareShippedFrame(benchmark::State& state) {
    Offscreen(state);
    Engine engine;
    ShippedRace(engine, state);
    Renderer renderer;
    if (std::string error = renderer.Init(); !error.empty()) state.SkipWithError(error.c_str());
    // The level's first frame builds its tracks and what is kept of the scene, a cost of loading
    // the level as the simulation's own loading is left out of its frames.
    renderer.Prepare(engine, static_cast<float>(kFrame));
    for (auto _ : state) {
        state.PauseTiming();
        engine.Tick(kFrame);
        state.ResumeTiming();
        renderer.Prepare(engine, static_cast<float>(kFrame));
    }
}
BENCHMARK(BM_PrepareShippedFrame)->Iterations(kRaceFrames)->Unit(benchmark::kMicrosecond);

// What pausing and resuming the timer costs by itself, about half a microsecond of reading the
// process's CPU clock (a system call each time): the preparing benchmark pays it every frame and
// bench/run takes it off, so that only the frame's own cost is weighed against the simulation.
void BM_PauseAndResumeAlone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PauseAndResumeAlone)->Iterations(kRaceFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
