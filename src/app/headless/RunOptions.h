#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    std::optional<int> level;
    std::uint64_t seed = 1;
    std::string dataDir;
    double seconds = 120.0;
    std::string inputFile;
    std::string screenshotFile;
    double screenshotAt = 0.0;
};
