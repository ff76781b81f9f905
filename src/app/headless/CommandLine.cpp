#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>

bool CommandLine::Parse(int argc, char** argv, RunOptions& options) {
    CLI::App app{"Carrera: hold to run, carry your partner, beat the rival couples."};
    app.add_flag("--headless", options.headless,
                 "Run without a window: fixed 1/60 s frames, a timeline on stdout");
    int level = -1;
    app.add_option("--level", level, "Start at this build index instead of the boot scene")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the game's random draws");
    app.add_option("--data-dir", options.dataDir, "Folder for stored settings and analytics");
    app.add_option("--seconds", options.seconds, "Stop after this much game time")
        ->check(CLI::PositiveNumber);
    app.add_option("--input", options.inputFile,
                   "Scripted touches: lines 'TIME press X Y' / 'TIME release'")
        ->check(CLI::ExistingFile);
    auto* shot = app.add_option("--screenshot", options.screenshotFile,
                                "Render offscreen to this PNG and exit");
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot")
        ->needs(shot)
        ->check(CLI::NonNegativeNumber);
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
    if (level >= 0) options.level = level;
    return true;
}
