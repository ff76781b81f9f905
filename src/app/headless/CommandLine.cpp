#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A day of game time is far beyond any level; a bigger value is a typo.
constexpr double kMaxSeconds = 86400.0;
constexpr std::uint64_t kMaxRounds = 1000000;

// Plain digits only: CLI11 alone would let "-1" wrap around into a huge seed, clamp a seed that
// does not fit and print "not in range 0 to 1.79e308" for a negative level.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
                return "expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got '" + text + "'";
            }
            return {};
        },
        "");
}

// Game time in seconds, finite (CLI11 takes "nan" for a number), from 0 (included or not) up to
// a day.
CLI::Validator Seconds(bool zeroAllowed) {
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool low = zeroAllowed ? value < 0.0 : value <= 0.0;
            if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
                low || value > kMaxSeconds) {
                return std::string("expected seconds ") + (zeroAllowed ? "from 0" : "above 0") +
                       " up to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", got '" +
                       text + "'";
            }
            return {};
        },
        "");
}

// Pairs the levels with their scripts: one script for each level, or none at all.
std::string PairLevels(const std::vector<int>& levels, const std::vector<std::string>& inputs,
                       RunOptions& options) {
    if (levels.empty()) {
        if (inputs.size() > 1) {
            return "--input: " + std::to_string(inputs.size()) +
                   " scripts for the boot scene; give --level one level for each";
        }
        options.plays = {LevelPlay{0, inputs.empty() ? std::string() : inputs.front()}};
        return {};
    }
    if (!inputs.empty() && inputs.size() != levels.size()) {
        return "--input: " + std::to_string(inputs.size()) +
               (inputs.size() == 1 ? " script for " : " scripts for ") +
               std::to_string(levels.size()) + " levels; give one for each level or none";
    }
    if (levels.size() > 1 && !options.headless) {
        return "--level: a list of levels is played only with --headless";
    }
    options.plays.clear();
    for (std::size_t i = 0; i < levels.size(); ++i)
        options.plays.push_back({levels[i], inputs.empty() ? std::string() : inputs[i]});
    return {};
}

}  // namespace

bool CommandLine::Parse(int argc, char** argv, RunOptions& options) {
    CLI::App app{"Carrera: hold to run, carry your partner, beat the rival couples."};
    auto* headless =
        app.add_flag("--headless", options.headless,
                     "Run without a window: fixed 1/60 s frames, a timeline on stdout");
    std::vector<int> levels;
    app.add_option("--level", levels,
                   "Start at this build index instead of the boot scene; headless, a list such "
                   "as 1,2,3 plays them one after another, each in a fresh game")
        ->delimiter(',')
        ->check(WholeNumber(0, std::numeric_limits<int>::max()));
    std::vector<std::string> inputs;
    app.add_option("--input", inputs,
                   "Scripted touches: lines 'TIME press X Y' / 'TIME release'; with a list of "
                   "levels, one file for each, joined by commas")
        ->delimiter(',')
        ->check(CLI::ExistingFile);
    int rounds = 0;
    auto* roundsOption =
        app.add_option("--rounds", rounds,
                       "Play the list of levels this many times in one process, printing the "
                       "memory and live objects after each round")
            ->check(WholeNumber(1, kMaxRounds))
            ->needs(headless);
    app.add_option("--seed", options.seed, "Seed of the game's random draws")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--data-dir", options.dataDir, "Folder for stored settings and analytics");
    app.add_option("--seconds", options.seconds, "Stop each level after this much game time")
        ->check(Seconds(false));
    auto* shot = app.add_option("--screenshot", options.screenshotFile,
                                "Render offscreen to this PNG and exit");
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot")
        ->needs(shot)
        ->check(Seconds(true));
    auto* every = app.add_option("--screenshot-every", options.screenshotEvery,
                                 "Render offscreen a picture every this many seconds of game time "
                                 "up to --seconds, into --screenshot-dir")
                      ->check(Seconds(false))
                      ->excludes(shot);
    auto* folder = app.add_option("--screenshot-dir", options.screenshotDir,
                                  "Folder for the pictures of --screenshot-every, named by their "
                                  "game time (0012.500.png)")
                       ->needs(every);
    every->needs(folder);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message_ = app.help();
        exitCode_ = 0;
        return false;
    } catch (const CLI::ParseError& e) {
        message_ = std::string("carrera: ") + e.what() + "\nRun with --help for the flags.";
        exitCode_ = 2;
        return false;
    }
    if (std::string error = PairLevels(levels, inputs, options); !error.empty()) {
        message_ = "carrera: " + error + "\nRun with --help for the flags.";
        exitCode_ = 2;
        return false;
    }
    if (roundsOption->count() > 0) options.rounds = rounds;
    return true;
}
