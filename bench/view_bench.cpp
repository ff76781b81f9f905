/*
 * Times three pieces of per-frame view work: updating the camera system with 10 and 100 virtual
 * cameras, projecting a world point to the screen, and writing and reading animator parameters by
 * name. Each benchmark builds its own engine and does its set-up before the timed loop. Results go
 * to DoNotOptimize so that the compiler cannot drop the work that produced them.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/VirtualCamera.h"

namespace {

// A level's worth of cameras (about ten, one following the runner) picked and computed every
// frame.
void BM_CameraEndOfFrame(benchmark::State& state) {
    Engine engine;
    GameObject* runner = engine.CreateObject("runner");
    for (int i = 0; i < state.range(0); ++i) {
        auto* camera = engine.CreateObject("camera")->AddComponent<VirtualCamera>();
        // Priorities cycle through 0 to 3, so cameras tie: with 10 of them, cameras 3 and 7 both
        // have priority 3. Even-numbered cameras orbit and odd ones do not, which puts both kinds
        // in the set.
        camera->SetPriority(i % 4);
        camera->follow = runner;
        camera->lookAt = runner;
        camera->offset = {0, 3, 6};
        camera->orbit = i % 2 == 0;
    }
    float z = 0.0f;
    for (auto _ : state) {
        // The target moves on every iteration, so the cameras that follow it have a new position
        // to work from.
        runner->transform.SetPosition({0, 0, z -= 0.01f});
        engine.cameras().EndOfFrame();
        benchmark::DoNotOptimize(engine.cameras().view());
    }
}
BENCHMARK(BM_CameraEndOfFrame)->Arg(10)->Arg(100);

// Speech bubbles pin themselves to the world every frame.
void BM_WorldToScreenPoint(benchmark::State& state) {
    Engine engine;
    engine.CreateObject("camera")->AddComponent<VirtualCamera>();
    // One end of frame runs before the loop, so the camera is already in place and only the
    // projection is timed.
    engine.cameras().EndOfFrame();
    glm::vec3 point(1, 2, -10);
    for (auto _ : state) {
        point.x += 0.001f;
        benchmark::DoNotOptimize(Camera::WorldToScreenPoint(point));
    }
}
BENCHMARK(BM_WorldToScreenPoint);

// The runners read and write their handful of parameters several times a frame.
void BM_AnimatorParameters(benchmark::State& state) {
    Engine engine;
    auto* animator = engine.CreateObject("runner")->AddComponent<Animator>();
    const std::vector<std::string> names{
        "Correr", "CaerHaciaDelante", "CaerseDeEspaldas", "Bailar", "Slide", "Caer"};
    // Every name is written once here, which keeps the cost of a first write out of the timed
    // loop.
    for (const std::string& name : names)
        animator->SetBool(name, false);
    bool value = false;
    for (auto _ : state) {
        // One iteration is twelve calls, a write and a read for each of the six names, so divide
        // the reported time accordingly.
        for (const std::string& name : names) {
            animator->SetBool(name, value = !value);
            benchmark::DoNotOptimize(animator->GetBool(name));
        }
    }
}
BENCHMARK(BM_AnimatorParameters);

}  // namespace
