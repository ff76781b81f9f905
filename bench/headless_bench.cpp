// The headless game as CI and the bot run it: every shipped level played from its winning
// input, the timeline printed (into nothing), each level in a fresh game; and the bot winning
// each level from scratch.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/headless/Bot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/RunOptions.h"
#include "platform/physics/BulletWorld.h"

namespace {

constexpr int kLevels = 8;

// The timeline goes nowhere, but every line of it is still made.
class Nowhere : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Game time of a timeline: each level starts again at 0, its last line is its end.
double GameSeconds(const std::string& timeline) {
    std::istringstream lines(timeline);
    double total = 0.0;
    double level = 0.0;
    for (std::string line; std::getline(lines, line);) {
        const double at = std::strtod(line.c_str(), nullptr);
        if (at < level) total += level;
        level = at;
    }
    return total + level;
}

RunOptions AllLevels() {
    RunOptions options;
    options.headless = true;
    options.plays.clear();
    for (int level = 1; level <= kLevels; ++level) {
        options.plays.push_back({level, std::string(CARRERA_SOURCE_ROOT) +
                                            "/tests/fixtures/win/level" + std::to_string(level) +
                                            ".input"});
    }
    return options;
}

void BM_ShippedLevelsFromWinningInputs(benchmark::State& state) {
    const RunOptions options = AllLevels();
    std::ostringstream first;
    HeadlessRunner(first).Run(options);
    const double gameSeconds = GameSeconds(first.str());
    Nowhere sink;
    std::ostream out(&sink);
    double stepping = 0.0;
    double whole = 0.0;
    BulletWorld::TimeSteps();
    for (auto _ : state) {
        const double before = BulletWorld::SteppingSeconds();
        const auto started = std::chrono::steady_clock::now();
        HeadlessRunner runner(out);
        benchmark::DoNotOptimize(runner.Run(options));
        whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        stepping += BulletWorld::SteppingSeconds() - before;
    }
    state.counters["game_seconds_per_cpu_second"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
    // Both on the same clock, so a busy machine slows both alike.
    state.counters["physics_share"] = whole > 0.0 ? stepping / whole : 0.0;
}
BENCHMARK(BM_ShippedLevelsFromWinningInputs)->Unit(benchmark::kMillisecond);

void BM_BotWins(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bool won = true;
    double wall = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        Bot bot(level, 1);
        won = bot.Play().won && won;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    if (!won) state.SkipWithError("the bot did not win");
    state.counters["wall_seconds"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotWins)
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
