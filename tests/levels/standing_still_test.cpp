#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "app/headless/LevelSimulation.h"
#include "app/headless/ScriptedInput.h"
#include "app/headless/TouchPlan.h"
#include "support/ShippedLevels.h"

namespace {

// A race is one a player can lose: one who taps to start and then never runs sees the first
// rival finish within half as long again as the winning input takes to win, whatever the draws.
constexpr double kBound = 1.5;

TouchPlan WinningPlan(int level) {
    ScriptedInput script;
    EXPECT_EQ(script.Load(WinningInput(level).string()), "");
    TouchPlan plan;
    for (const TouchEvent& event : script.events()) {
        if (event.pressed) {
            plan.stretches.push_back({event.time, -1.0});
        } else if (!plan.stretches.empty()) {
            plan.stretches.back().release = event.time;
        }
    }
    return plan;
}

class StandingStill : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(StandingStill, LosesTheRaceWithinTheBound) {
    const auto [level, seed] = GetParam();
    LevelSimulation::Watch whole;
    whole.hitsFrom = INFINITY;
    const LevelSimulation::Result win = LevelSimulation(level, 1).Run(WinningPlan(level), whole);
    ASSERT_EQ(win.end, LevelSimulation::End::Won);

    TouchPlan still;
    still.stretches = {{0.3, 0.4}};
    LevelSimulation::Watch bound;
    bound.hitsFrom = INFINITY;
    bound.seconds = kBound * win.time;
    const LevelSimulation::Result lost =
        LevelSimulation(level, static_cast<std::uint64_t>(seed)).Run(still, bound);
    EXPECT_EQ(lost.end, LevelSimulation::End::Lost)
        << "no rival finished within " << bound.seconds << " s";
    EXPECT_LE(lost.time, bound.seconds);
}

// Every race of the build (the bonus level has no rivals).
INSTANTIATE_TEST_SUITE_P(Races, StandingStill,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 8),
                                            ::testing::Values(1, 2, 3)));

}  // namespace
