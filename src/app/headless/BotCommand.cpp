/*
 * Runs the bot on each requested level and prints what it found: a line for each obstacle it got
 * past, then a summary with the win time or the reason for failing. When asked, it also saves a
 * winning plan as an input script. A failure sets the exit code to 1 but does not stop the levels
 * after it, so 0 means that every level was won and every requested write succeeded.
 */
#include "app/headless/BotCommand.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "app/headless/Bot.h"
#include "app/headless/Decimals.h"

int BotCommand::Run(const RunOptions& options) {
    int code = 0;
    for (const LevelPlay& play : options.plays) {
        // The clock starts before the bot is built, so the wall time covers its construction as
        // well as the search.
        const auto started = std::chrono::steady_clock::now();
        Bot bot(play.level, options.seed);
        const Bot::Outcome outcome = bot.Play();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string level = "level " + std::to_string(play.level);
        int index = 0;
        // A search that fails part-way still leaves the sections it solved, so these lines show
        // how far it got.
        for (const Bot::Section& section : outcome.sections) {
            out_ << level << " obstacle " << ++index << " at " << Decimals(section.along, 1)
                 << " units: lift at " << Decimals(section.release, 3) << " (latest "
                 << Decimals(section.latestRelease, 3) << "), press at "
                 << Decimals(section.press, 3) << " (passes from "
                 << Decimals(section.earliestPress, 3) << " to " << Decimals(section.latestPress, 3)
                 << ")\n";
        }
        out_ << level
             << (outcome.won ? ": won at " + Decimals(outcome.winAt, 2) + " s"
                             : ": not won: " + outcome.why)
             << " after " << outcome.trials << " trials, " << Decimals(outcome.gameSeconds, 0)
             << " game s in " << Decimals(wall, 1) << " s\n";
        if (!outcome.won) {
            code = 1;
            // Skips the write below, so the plan of a lost search does not replace the script
            // file.
            continue;
        }
        if (!options.writeInput.empty()) {
            std::ofstream file(options.writeInput, std::ios::binary | std::ios::trunc);
            file << outcome.plan.Script("Level " + std::to_string(play.level) +
                                        ": written by carrera --bot, each press in the middle "
                                        "of the moments that pass its obstacle");
            // Flushing pushes the buffered text out now, so a failed write shows up here; a file
            // that did not open fails the same test.
            if (!file.flush()) {
                out_ << "--write-input: cannot write " << options.writeInput << '\n';
                code = 1;
            }
        }
    }
    return code;
}
