/*
 * Turns the command line into a filled RunOptions, or into a message and an exit code. Parse binds
 * CLI11 options to fields of the options or to local variables, and the validators refuse a bad
 * value while CLI11 parses. Rules that span several flags or need a list split come after that:
 * the lists are read, --bot and --difficulty switch the run to headless, and PairLevels joins each
 * level with its script. The list helpers report failure as text, and an empty string means
 * success.
 */
#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/headless/EchoToken.h"

namespace {

// A day of game time is far beyond any level; a bigger value is a typo.
constexpr double kMaxSeconds = 86400.0;
// Fits the int that receives --rounds, so a value that passes the check cannot overflow it.
constexpr std::uint64_t kMaxRounds = 1000000;

// The whole text as a decimal number, by std::from_chars' rules: no leading space or plus sign
// and no hexadecimal, which strtod alone would take. libc++ 13 (emscripten's) has no
// floating-point from_chars, so there strtod does the reading.
bool ReadNumber(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12abc" is caught by stop falling
    // short of end, and a number too large for a double by the error code.
    return !text.empty() && error == std::errc() && stop == end;
#else
    // strtod skips leading space, takes a plus sign and reads 0x10 as 16, so these forms are
    // refused before it runs.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.front() == '+' || text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would fail a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &stop);
    return errno == 0 && stop == text.c_str() + text.size();
#endif
}

// Plain digits only: CLI11 alone would let "-1" wrap around into a huge seed, clamp a seed that
// does not fit and print "not in range 0 to 1.79e308" for a negative level.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
    // CLI11 takes an empty result as a pass and other text as the failure message. The bounds are
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // For an unsigned type from_chars takes no minus sign, so "-1" gives an error; "12x"
            // stops before the end, and a number past 64 bits reports out of range. Both bounds
            // are included.
            if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
                return "expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got '" + EchoToken(text) + "'";
            }
            return {};
        },
        "");
}

// An empty folder or file name would quietly mean the default or nothing at all.
CLI::Validator NonEmpty(const char* what) {
    // The lambda keeps just the pointer, so the text must live as long as the validator; the
    // callers pass literals.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            if (text.empty()) return std::string("expected ") + what + ", got ''";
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
            const bool read = ReadNumber(text, value);
            const bool low = zeroAllowed ? value < 0.0 : value <= 0.0;
            // Comparisons with NaN are false, so both range tests let it through and isfinite has
            // to catch it. "0" passes only with zeroAllowed, and 86400 itself passes.
            if (!read || !std::isfinite(value) || low || value > kMaxSeconds) {
                return std::string("expected seconds ") + (zeroAllowed ? "from 0" : "above 0") +
                       " up to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", got '" +
                       EchoToken(text) + "'";
            }
            return {};
        },
        "");
}

// A comma-separated list as the flag gave it; an empty item ("1,,2", "1,") is a typo.
std::string SplitList(const char* flag, const std::string& text, std::vector<std::string>& items) {
    items.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma, comma - start is a huge count, which substr trims to the rest
        // of the text. For "1," the second turn has start 2, equal to the size, where substr still
        // gives an empty string and the typo is reported.
        const std::string item = text.substr(start, comma - start);
        if (item.empty()) {
            return std::string(flag) + ": empty item in the list '" + EchoToken(text) + "'";
        }
        items.push_back(item);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}

// Items are appended as they pass, so on an error the levels before the bad one are already in the
// list; the caller must look at the text first.
std::string ReadLevels(const std::string& text, std::vector<int>& levels) {
    std::vector<std::string> items;
    if (std::string error = SplitList("--level", text, items); !error.empty()) return error;
    // The upper bound is the largest int, so std::stoi below cannot throw on an item that passed.
    const CLI::Validator whole = WholeNumber(0, std::numeric_limits<int>::max());
    for (std::string& item : items) {
        if (std::string error = whole(item); !error.empty()) return "--level: " + error;
        levels.push_back(std::stoi(item));
    }
    return {};
}

// Names just the first left-over token. A lone "-" is too short to count as a flag and gets the
// second message.
std::string Leftover(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return {};
    const std::string& first = tokens.front();
    if (first.size() > 1 && first[0] == '-') return "unknown flag '" + EchoToken(first) + "'";
    return "unexpected '" + EchoToken(first) + "' (every value follows its flag)";
}

// Pairs the levels with their scripts: one script for each level, or none at all.
std::string PairLevels(const std::vector<int>& levels, const std::vector<std::string>& inputs,
                       RunOptions& options) {
    // With no level named the run is build index 0, which takes one script at most.
    if (levels.empty()) {
        if (inputs.size() > 1) {
            return "--input: " + std::to_string(inputs.size()) +
                   " scripts for the boot scene; give --level one level for each";
        }
        options.plays = {LevelPlay{0, inputs.empty() ? std::string() : inputs.front()}};
        return {};
    }
    // Two scripts for three levels are refused; no scripts at all is fine, and each play then gets
    // an empty file name.
    if (!inputs.empty() && inputs.size() != levels.size()) {
        return "--input: " + std::to_string(inputs.size()) +
               (inputs.size() == 1 ? " script for " : " scripts for ") +
               std::to_string(levels.size()) + " levels; give one for each level or none";
    }
    // Relies on Parse having set headless for --bot and --difficulty before this call; otherwise
    // their lists of levels would be refused here.
    if (levels.size() > 1 && !options.headless) {
        return "--level: a list of levels is played only with --headless";
    }
    // Position ties the two lists together: levels 3,5 with a.txt,b.txt become level 3 with a.txt
    // and level 5 with b.txt.
    options.plays.clear();
    for (std::size_t i = 0; i < levels.size(); ++i)
        options.plays.push_back({levels[i], inputs.empty() ? std::string() : inputs[i]});
    return {};
}

}  // namespace

// On false, message_ and exitCode_ hold the outcome and options may already be partly changed; on
// true neither member is touched.
bool CommandLine::Parse(int argc, char** argv, RunOptions& options) {
    CLI::App app{"Carrera: hold to run, carry your partner, beat the rival couples."};
    // Option pointers such as this one are kept for the needs and excludes rules below, which
    // CLI11 enforces during the parse.
    auto* headless =
        app.add_flag("--headless", options.headless,
                     "Run without a window: fixed 1/60 s frames, a timeline on stdout");
    bool checkLevels = false;
    app.add_flag("--check-levels", checkLevels,
                 "Build every scene of the build and print what is wrong with each (exit 1 if "
                 "anything is)");
    bool bot = false;
    auto* botFlag = app.add_flag("--bot", bot,
                                 "Win each level of --level (1 when none is named) by searching, "
                                 "and print the plan found; exit 1 if one is not won");
    app.add_option("--write-input", options.writeInput,
                   "With --bot and one level: save the winning plan there as an input script")
        ->check(NonEmpty("a file"))
        ->needs(botFlag);
    bool difficulty = false;
    app.add_flag("--difficulty", difficulty,
                 "Measure the levels of --level (the eight races when none is named): length, "
                 "obstacles, timing windows, the rivals' pace, three simulated players' wins");
    std::string levelList;
    auto* levelOption =
        app.add_option("--level", levelList,
                       "Start at this build index instead of the boot scene; headless, a list "
                       "such as 1,2,3 plays them one after another, each in a fresh game");
    std::string inputList;
    auto* inputOption =
        app.add_option("--input", inputList,
                       "Scripted touches: lines 'TIME press X Y' / 'TIME release'; with a list of "
                       "levels, one file for each, joined by commas");
    // Held in a local, so options.rounds keeps its own value unless the flag is given.
    int rounds = 0;
    auto* roundsOption =
        app.add_option("--rounds", rounds,
                       "Play the list of levels this many times in one process, printing the "
                       "memory and live objects after each round")
            ->check(WholeNumber(1, kMaxRounds))
            ->needs(headless);
    app.add_option("--seed", options.seed, "Seed of the game's random draws")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--data-dir", options.dataDir, "Folder for stored settings and analytics")
        ->check(NonEmpty("a folder"));
    app.add_option("--seconds", options.seconds, "Stop each level after this much game time")
        ->check(Seconds(false));
    // check and excludes return the option they are called on, so shot is --screenshot itself and
    // --at can depend on it.
    auto* shot = app.add_option("--screenshot", options.screenshotFile,
                                "Render offscreen to this PNG and exit")
                     ->check(NonEmpty("a PNG file"))
                     ->excludes(headless);
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot")
        ->needs(shot)
        ->check(Seconds(true));
    auto* every = app.add_option("--screenshot-every", options.screenshotEvery,
                                 "Render offscreen a picture every this many seconds of game time "
                                 "up to --seconds, into --screenshot-dir")
                      ->check(Seconds(false))
                      ->excludes(shot)
                      ->excludes(headless);
    auto* folder = app.add_option("--screenshot-dir", options.screenshotDir,
                                  "Folder for the pictures of --screenshot-every, named by their "
                                  "game time (0012.500.png)")
                       ->check(NonEmpty("a folder"))
                       ->needs(every);
    // The two options need each other, but --screenshot-every is created first, so its half of the
    // rule has to wait until folder exists.
    every->needs(folder);
    // Left-over tokens are reported here, echoed the way every bad token is.
    app.allow_extras();
    // CallForHelp derives from ParseError, so its handler must come first, or --help would end as
    // an error with code 2.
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
    // Looked at before the lists are read, so "--level 1, 2" is reported as an unexpected '2' and
    // not as an empty item after "1,".
    std::string error = Leftover(app.remaining());
    std::vector<int> levels;
    // The count tells a flag that was given from one left out, whose empty text would otherwise
    // fail as an empty item.
    if (error.empty() && levelOption->count() > 0) error = ReadLevels(levelList, levels);
    std::vector<std::string> inputs;
    if (error.empty() && inputOption->count() > 0) error = SplitList("--input", inputList, inputs);
    if (difficulty) options.headless = true;
    if (bot) {
        // The bot plays headless, and plays a level: the boot scene has no race to win.
        options.headless = true;
        // Filled in before PairLevels, which would turn an empty list into level 0.
        if (levels.empty()) levels = {1};
        if (!options.writeInput.empty() && levels.size() > 1)
            error = "--write-input: one level at a time, --level names " +
                    std::to_string(levels.size());
    }
    if (error.empty()) error = PairLevels(levels, inputs, options);
    if (!error.empty()) {
        message_ = "carrera: " + error + "\nRun with --help for the flags.";
        exitCode_ = 2;
        return false;
    }
    // Copied only when the flag was given: the headless runner prints a line after each round if a
    // value is present, and plays one round without it.
    if (roundsOption->count() > 0) options.rounds = rounds;
    // The last matching line wins: --bot together with --difficulty ends as Difficulty.
    if (checkLevels) options.mode = RunMode::CheckLevels;
    if (bot) options.mode = RunMode::Bot;
    if (difficulty) options.mode = RunMode::Difficulty;
    return true;
}
