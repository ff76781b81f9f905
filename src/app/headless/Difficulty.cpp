/*
 * Measures how hard levels are and prints the result as a table. Run picks the levels and calls
 * Measure for each, which counts the obstacles in an engine of its own, lets the bot find a win,
 * and then plays simulations of a player standing still and of three kinds of simulated player.
 * Those players are built from the bot's sections and stretches, so the bot has to win first.
 * Table turns the rows into Markdown, and Run adds the windows of each level below it.
 */
#include "app/headless/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

#include "app/headless/Bot.h"
#include "app/headless/Decimals.h"
#include "app/headless/LevelSimulation.h"
#include "app/headless/PlayerRunner.h"
#include "app/headless/SimulatedPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Debug.h"
#include "player/Jugador.h"

namespace {

constexpr int kStandingSeeds = 5;
// Limit in seconds handed to the standing-still runs and to the simulated players' runs.
constexpr double kLongest = 180.0;
constexpr int kLevels = 8;

// Obstacles on the course: the top objects that hold a collider on an obstacle layer.
int CountObstacles(int level, const std::filesystem::path& file) {
    // Silences the log while the scene loads; the earlier sink has to be put back on both ways
    // out.
    auto previous = Debug::SetSink([](std::string_view) {});
    Engine engine(EngineOptions{EngineOptions::DefaultRoot(), 1});
    // An empty text from LoadBuild means success, and only then is a scene loaded, from the file
    // if one is given.
    const std::string error =
        engine.LoadBuild().empty()
            ? (file.empty() ? engine.LoadSceneNow(level) : engine.LoadSceneFile(file, level))
            : "no build";
    // A scene that does not load counts as 0 obstacles, the same as an empty course.
    if (!error.empty()) {
        Debug::SetSink(std::move(previous));
        return 0;
    }
    std::set<const GameObject*> tops;
    // Colliders are traced up to their topmost parent and the set keeps each parent once, so an
    // obstacle made of three colliders counts as one. A negative ReaparicionEn marks a layer that
    // is not an obstacle's.
    for (const auto& object : engine.objects()) {
        if (object->GetComponent<Collider>() == nullptr ||
            Jugador::ReaparicionEn(object->layer) < 0.0)
            continue;
        const GameObject* top = object.get();
        while (top->parent() != nullptr)
            top = top->parent();
        tops.insert(top);
    }
    Debug::SetSink(std::move(previous));
    return static_cast<int>(tops.size());
}

std::string Rate(int wins, int seeds) {
    return std::to_string(wins) + "/" + std::to_string(seeds);
}

}  // namespace

Difficulty::Row Difficulty::Measure(int level, const std::filesystem::path& file) const {
    Row row;
    row.level = level;
    row.seeds = seeds_;
    row.obstacles = CountObstacles(level, file);
    Bot bot(level, 1, file);
    const Bot::Outcome outcome = bot.Play();
    row.won = outcome.won;
    // Without a win there are no sections to measure, so the other fields keep their defaults; the
    // table then shows "not won", no stops, "never" and no wins.
    if (!outcome.won) return row;
    row.length = outcome.winAt;
    std::vector<Bot::Stretch> stretches;
    for (std::size_t i = 0; i < outcome.sections.size(); ++i) {
        const Bot::Section& section = outcome.sections[i];
        stretches.push_back(bot.StretchFrom(i));
        // The span of presses that still reach the next stop: from 4.10 to 4.45 it is 0.35 s.
        const double window = stretches.back().latestPress - stretches.back().earliestPress;
        // The first window replaces the default 0.0, which std::min would otherwise keep as the
        // narrowest.
        row.narrowest = i == 0 ? window : std::min(row.narrowest, window);
        // Table counts the semicolons in this text to get the number of stops, so an entry must
        // not contain one itself.
        row.windows += (i == 0 ? "" : "; ") + Decimals(section.along, 0) + " u: lift +" +
                       Decimals(section.latestRelease - section.release, 2) + ", press -" +
                       Decimals(section.press - section.earliestPress, 2) + "/+" +
                       Decimals(section.latestPress - section.press, 2) + ", on to the next stop " +
                       Decimals(window, 2);
    }
    TouchPlan still;
    // A single stretch and nothing after it, so the runner is left standing for the rest of the
    // run.
    still.stretches = {{0.3, 0.4}};
    LevelSimulation::Watch watch;
    watch.hitsFrom = kLongest;
    watch.seconds = kLongest;
    for (int seed = 1; seed <= kStandingSeeds; ++seed) {
        LevelSimulation simulation(level, static_cast<std::uint64_t>(seed), file);
        const LevelSimulation::Result result = simulation.Run(still, watch);
        // One seed that does not end in a loss makes the whole answer -1, shown as "never", and
        // drops the times gathered so far. Otherwise the latest time stays: 41.2, 43.0 and 42.5
        // give 43.0.
        if (result.end != LevelSimulation::End::Lost) {
            row.rivalStandingStill = -1.0;
            break;
        }
        row.rivalStandingStill = std::max(row.rivalStandingStill, result.time);
    }
    for (int seed = 1; seed <= seeds_; ++seed) {
        const auto draws = static_cast<std::uint64_t>(seed);
        LevelSimulation simulation(level, draws, file);
        // The three kinds share the simulation and the draws of a seed, so their win counts
        // compare like with like; the player itself is built anew for each run.
        for (const auto kind : {SimulatedPlayer::Kind::Represser, SimulatedPlayer::Kind::Careful,
                                SimulatedPlayer::Kind::Holder}) {
            SimulatedPlayer player(kind, draws, outcome.sections, stretches);
            const bool won =
                simulation
                    .Play([&](const LevelSimulation::Sight& sight) { return player.Finger(sight); },
                          kLongest)
                    .end == LevelSimulation::End::Won;
            if (!won) continue;
            if (kind == SimulatedPlayer::Kind::Represser) ++row.represser;
            if (kind == SimulatedPlayer::Kind::Careful) ++row.careful;
            if (kind == SimulatedPlayer::Kind::Holder) ++row.holder;
        }
    }
    return row;
}

std::string Difficulty::Table(const std::vector<Row>& rows) {
    std::string text =
        "| level | length s | obstacles | stops | narrowest window s | first rival, standing "
        "still s | re-presser wins | careful wins | holder wins |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        // Entries are joined by "; ", so two semicolons mean three stops; an empty text needs its
        // own case, or it would count as one.
        const int stops =
            row.windows.empty()
                ? 0
                : static_cast<int>(std::count(row.windows.begin(), row.windows.end(), ';')) + 1;
        text += "| " + std::to_string(row.level) + " | " +
                (row.won ? Decimals(row.length, 1) : std::string("not won")) + " | " +
                std::to_string(row.obstacles) + " | " + std::to_string(stops) + " | " +
                (stops > 0 ? Decimals(row.narrowest, 2) : std::string("-")) + " | " +
                (row.rivalStandingStill >= 0.0 ? Decimals(row.rivalStandingStill, 1)
                                               : std::string("never")) +
                " | " + Rate(row.represser, row.seeds) + " | " + Rate(row.careful, row.seeds) +
                " | " + Rate(row.holder, row.seeds) + " |\n";
    }
    return text;
}

int Difficulty::Run(const RunOptions& options) {
    std::vector<int> levels;
    for (const LevelPlay& play : options.plays)
        levels.push_back(play.level);
    // PairLevels gives a single play of level 0 when no level is named, so that case means the
    // default levels 1 to 8. An explicit --level 0 looks the same and is treated alike.
    if (levels.empty() || (levels.size() == 1 && levels.front() == 0)) {
        levels.clear();
        for (int level = 1; level <= kLevels; ++level)
            levels.push_back(level);
    }
    std::vector<Row> rows;
    int code = 0;
    for (const int level : levels) {
        rows.push_back(Measure(level));
        // One level that the bot does not win is enough for exit code 1, but the remaining levels
        // are still measured.
        if (!rows.back().won) code = 1;
    }
    out_ << Table(rows) << '\n';
    for (const Row& row : rows) {
        out_ << "level " << row.level << " windows: " << (row.windows.empty() ? "-" : row.windows)
             << '\n';
    }
    return code;
}
