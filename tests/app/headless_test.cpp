#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/ScriptedInput.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out;
};

// Runs the real program, as a player or CI would.
Outcome Carrera(const std::string& args) {
    const auto data = std::filesystem::path(::testing::TempDir()) /
                      ("carrera-headless-" + std::to_string(::getpid()));
    const std::string command =
        std::string(CARRERA_BINARY) + " --data-dir " + data.string() + " " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Headless, BootsStartsAnalyticsWithoutTheKeyAndLoadsLevelOneAt1500Ms) {
    const Outcome run = Carrera("--headless --seconds 3");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("0.000 scene 0 loaded\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("0.000 analytics started: crash reporting on, logging on, log level "
                           "verbose, in-app messaging on\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1.500 scene 1 loaded\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(CARRERA_ANALYTICS_KEY), std::string::npos);
}

TEST(Headless, TheSameSeedGivesTheSameTimeline) {
    const Outcome a = Carrera("--headless --seconds 2 --seed 7");
    const Outcome b = Carrera("--headless --seconds 2 --seed 7");
    EXPECT_EQ(a.out, b.out);
}

struct BadFlags {
    const char* args;
    const char* message;
};

class BadCommandLine : public ::testing::TestWithParam<BadFlags> {};

TEST_P(BadCommandLine, ExitsWithCodeTwoAndSaysWhatIsWrong) {
    const Outcome run = Carrera(GetParam().args);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Flags, BadCommandLine,
                         ::testing::Values(BadFlags{"--headless --seconds -1", "--seconds"},
                                           BadFlags{"--headless --level two", "--level"},
                                           BadFlags{"--headless --bogus", "--bogus"},
                                           BadFlags{"--headless --input /nonexistent/file",
                                                    "/nonexistent/file"},
                                           BadFlags{"--headless --at 2", "--at"}));

TEST(Headless, HelpListsTheFlags) {
    const Outcome run = Carrera("--help");
    EXPECT_EQ(run.code, 0);
    for (const char* flag : {"--headless", "--level", "--seed", "--data-dir", "--seconds"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
}

TEST(Headless, ALevelOutsideTheBuildIsAClearErrorNotACrash) {
    const Outcome run = Carrera("--headless --level 99 --seconds 1");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("no scene 99 in the build"), std::string::npos) << run.out;
}

struct BadScript {
    const char* text;
    const char* message;
};

class BadInputScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadInputScript, IsRefusedWithTheLineAndWhat) {
    ScriptedInput script;
    EXPECT_EQ(script.Parse(GetParam().text, "moves.input"), GetParam().message);
    EXPECT_TRUE(script.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputScript,
    ::testing::Values(
        BadScript{"soon press", "moves.input:1: expected a time in seconds, got 'soon'"},
        BadScript{"1.0 tap", "moves.input:1: expected 'press' or 'release'"},
        BadScript{"1.0 press\n0.5 release", "moves.input:2: time goes back (0.5)"},
        BadScript{"1 press 10", "moves.input:1: a position needs X and Y"},
        BadScript{"1 press 2000 10", "moves.input:1: position outside the 1080x1920 screen"},
        BadScript{"1 press 1 2 3", "moves.input:1: unexpected '3'"}));

TEST(ScriptedInputFile, ReadsPressesAndReleasesWithPositions) {
    ScriptedInput script;
    ASSERT_EQ(script.Parse("# a tap\n0.5 press 100 200\n\n0.75 release\n", "tap.input"), "");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_TRUE(script.events()[0].pressed);
    EXPECT_EQ(script.events()[0].position, glm::vec2(100, 200));
    EXPECT_FALSE(script.events()[1].pressed);
    EXPECT_EQ(script.events()[1].position, glm::vec2(100, 200));  // lifted where it was
    EXPECT_DOUBLE_EQ(script.events()[1].time, 0.75);
}

}  // namespace
