#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One level to play and the scripted finger that plays it (no file: nobody touches).
struct LevelPlay {
    int level = 0;
    std::string inputFile;
};

// What the program does: play, or one of the headless tools that measure the levels.
enum class RunMode { Play, CheckLevels, Bot, Difficulty };

// What the command line asked for.
struct RunOptions {
    RunMode mode = RunMode::Play;
    bool headless = false;
    // Played one after another, each in a fresh game; the boot scene when no level was named.
    std::vector<LevelPlay> plays{LevelPlay{}};
    // Times the whole list is played; when given, each round ends with a line of figures.
    std::optional<int> rounds;
    std::uint64_t seed = 1;
    std::string dataDir;
    double seconds = 120.0;
    std::string screenshotFile;
    // Where the bot saves its winning plan.
    std::string writeInput;
    double screenshotAt = 0.0;
    // A series of pictures, one every `screenshotEvery` seconds of game time from the start up
    // to --seconds, written into `screenshotDir` and named by their game time.
    double screenshotEvery = 0.0;
    std::string screenshotDir;

    bool offscreen() const { return !screenshotFile.empty() || !screenshotDir.empty(); }
};
