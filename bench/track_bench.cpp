// Step 5 of a frame with 50 followers on one curved track, against a floor that moves 50 points
// along a dense table of precomputed positions with no spline, no pose and no triggers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/track/PathFollower.h"
#include "platform/track/TrackSystem.h"

namespace {

constexpr int kFollowers = 50;

// Both benchmarks build their track from these points, so they move along the same length. The 40
// points weave within 20 units either side of the axis while they climb and run away along
// negative z; the last one is at y 19.5, z -390.
std::vector<glm::vec3> CoursePoints() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 40; ++i)
        points.emplace_back(20.0f * std::sin(0.4f * i), 0.5f * i, -10.0f * i);
    return points;
}

void BM_TrackAdvance_50(benchmark::State& state) {
    Engine engine;
    const Track* track = engine.tracks().Add("course", CoursePoints());
    std::vector<PathFollower*> followers;
    for (int i = 0; i < kFollowers; ++i) {
        auto* follower = engine.CreateObject("runner")->AddComponent<PathFollower>();
        follower->track = track;
        // Speeds run from 4.0 to 8.9, so the followers spread out along the track instead of all
        // sampling the same spot.
        follower->speed = 4.0f + 0.1f * i;
        follower->follow = true;
        followers.push_back(follower);
    }
    engine.Tick(1.0 / 60.0);  // starts them
    for (auto _ : state) {
        engine.tracks().AdvanceFollowers();
        for (PathFollower* follower : followers) {
            // A follower at the end goes back to the start, so the loop has 50 moving ones however
            // many iterations it gets. This check is part of the measured time, as the floor's
            // wrap is.
            if (follower->percent() >= 1.0) follower->Restart(0.0);
        }
    }
    benchmark::DoNotOptimize(followers[0]->transform().position());
    state.SetItemsProcessed(state.iterations() * kFollowers);
}

void BM_TrackFloor_50(benchmark::State& state) {
    const Track track("course", CoursePoints());
    std::vector<glm::vec3> table(4096);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = track.PointAt(static_cast<double>(i) / (table.size() - 1));
    std::vector<double> percents(kFollowers, 0.0);
    std::vector<glm::vec3> positions(kFollowers);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (int i = 0; i < kFollowers; ++i) {
            double& p = percents[i];
            // Speed times dt is a distance; dividing by the length makes it a share of the track,
            // from 0 to 1. The speeds match the followers' above.
            p += (4.0 + 0.1 * i) * dt / track.Length();
            if (p >= 1.0) p = 0.0;
            // The share becomes a fractional index: 0.5 gives 2047.5, so k is 2047 and f is 0.5,
            // halfway between entries 2047 and 2048. The wrap above keeps p below 1, and the min
            // below keeps k + 1 inside the table.
            const double at = p * (table.size() - 1);
            const std::size_t k = static_cast<std::size_t>(at);
            const float f = static_cast<float>(at - k);
            positions[i] = table[k] + f * (table[std::min(k + 1, table.size() - 1)] - table[k]);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kFollowers);
}

}  // namespace

BENCHMARK(BM_TrackAdvance_50);
BENCHMARK(BM_TrackFloor_50);
