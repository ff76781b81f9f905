/*
 * Has the bot find a winning input for a level, then plays that input again in two ways. In
 * process, the plan is turned into script text, parsed back and simulated, and the result and the
 * winning time must agree with the bot's own. For level 1 the program itself is used: one run
 * writes the input file, a second plays it, and the printed timeline is searched for the event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/headless/Bot.h"
#include "app/headless/LevelSimulation.h"
#include "app/headless/ScriptedInput.h"

namespace {

// The bot wins every shipped level, keeps each press in the middle of the presses that pass
// its obstacle, and the script it writes wins the level again when replayed from its text.
class BotOnLevel : public ::testing::TestWithParam<int> {};

TEST_P(BotOnLevel, WinsAndItsScriptWinsAgain) {
    Bot bot(GetParam(), 1);
    const Bot::Outcome outcome = bot.Play();
    ASSERT_TRUE(outcome.won) << outcome.why;
    for (const Bot::Section& section : outcome.sections) {
        // If the presses that pass run from 2.0 to 3.0 s, the press has to be at 2.5 s; the strict
        // comparison below also refuses a window of no width.
        EXPECT_NEAR(section.press, (section.earliestPress + section.latestPress) / 2.0, 0.001);
        EXPECT_LT(section.earliestPress, section.press);
        EXPECT_LT(section.release, section.latestRelease);
    }

    ScriptedInput script;
    ASSERT_EQ(script.Parse(outcome.plan.Script("replayed"), "bot.input"), "");
    TouchPlan replayed;
    for (const TouchEvent& event : script.events()) {
        if (event.pressed) {
            // The release stays at -1.0 until the release event below fills it in, so the script
            // has to open with a press.
            replayed.stretches.push_back({event.time, -1.0});
        } else {
            replayed.stretches.back().release = event.time;
        }
    }
    LevelSimulation simulation(GetParam(), 1);
    const LevelSimulation::Result result = simulation.Run(replayed, {});
    EXPECT_EQ(result.end, LevelSimulation::End::Won);
    EXPECT_NEAR(result.time, outcome.winAt, 1e-9);
}

// Range leaves its end out: levels 1 to 8.
INSTANTIATE_TEST_SUITE_P(Shipped, BotOnLevel, ::testing::Range(1, 9));

int Carrera(const std::string& args) {
    return std::system((std::string(CARRERA_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
}

// As the program does it: --bot writes the input, --headless plays it to the pool.
TEST(BotFlag, WritesAnInputThatTheHeadlessRunWins) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("carrera-bot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string input = (folder / "level1.input").string();
    ASSERT_EQ(Carrera("--bot --level 1 --write-input " + input), 0);
    const std::string timeline = (folder / "timeline.txt").string();
    ASSERT_EQ(std::system((std::string(CARRERA_BINARY) + " --headless --level 1 --input " + input +
                           " --data-dir " + (folder / "data").string() + " > " + timeline)
                              .c_str()),
              0);
    std::FILE* file = std::fopen(timeline.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, n);
    std::fclose(file);
    EXPECT_NE(text.find("event Piscina.terminoNivel"), std::string::npos) << text;
    EXPECT_EQ(text.find("llegoAlaMeta"), std::string::npos);
}

}  // namespace
