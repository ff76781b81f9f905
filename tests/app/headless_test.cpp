#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/ScriptedInput.h"
#include "core/ClavesGuardadas.h"
#include "platform/store/Prefs.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
};

fs::path FreshFolder(const std::string& what) {
    static int counter = 0;
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("carrera-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder);
    return folder;
}

// Runs the real program, as a player or CI would, with `environment` set for it.
Outcome RunCarrera(const std::string& args, const std::string& environment = "") {
    const std::string command =
        environment + " " + std::string(CARRERA_BINARY) + " " + args + " 2>&1";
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

Outcome Carrera(const std::string& args) {
    const auto data =
        fs::path(::testing::TempDir()) / ("carrera-headless-" + std::to_string(::getpid()));
    return RunCarrera("--data-dir " + data.string() + " " + args);
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines the program writes to say what is wrong.
int Messages(const std::string& out) {
    int count = 0;
    for (const std::string& line : Lines(out))
        count += line.rfind("carrera: ", 0) == 0 ? 1 : 0;
    return count;
}

std::string WinningInput(int level) {
    return TestGame::Fixture("win/level" + std::to_string(level) + ".input").string();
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

// A bad run: the shell's environment for the program, its flags, and a part of the one message
// it must print. In both, {data} is a data folder holding a stored value (given as --data-dir
// unless the row chooses one), {file} a plain file, {script} an input script with a bad line,
// {winN} the winning input of level N, and {noLevels}, {levelsFile}, {badBuild}, {gapBuild} a
// game folder without levels/, with levels/ a file, with a build list that is not JSON, and with
// one that names a scene that is not there.
struct BadRun {
    const char* environment;
    const char* args;
    const char* message;
};

void PrintTo(const BadRun& run, std::ostream* out) {
    *out << run.environment << (*run.environment ? " " : "") << run.args;
}

class BadRunTest : public ::testing::TestWithParam<BadRun> {
  protected:
    static constexpr int kStored = 4321;

    void SetUp() override {
        data_ = FreshFolder("bad-run-data");
        Prefs::Open(data_);
        Prefs::SetInt(Clave::DineroTotal, kStored);
        Prefs::Close();
        const fs::path work = FreshFolder("bad-run");
        file_ = work / "plain.txt";
        WriteFile(file_, "not a folder\n");
        WriteFile(work / "script.input", "0.5 press\nsoon release\n");
        fs::create_directories(work / "noLevels");
        WriteFile(work / "levelsFile" / "levels", "not a folder\n");
        WriteFile(work / "badBuild" / "levels" / "build.json", "{\"scenes\": [");
        WriteFile(work / "gapBuild" / "levels" / "build.json",
                  R"({"scenes": ["00_boot.json", "01_level.json", "02_gone.json"]})");
        WriteFile(work / "gapBuild" / "levels" / "00_boot.json", "{}");
        WriteFile(work / "gapBuild" / "levels" / "01_level.json", "{}");
        places_ = {{"{data}", data_.string()},
                   {"{file}", file_.string()},
                   {"{script}", (work / "script.input").string()},
                   {"{win1}", WinningInput(1)},
                   {"{win2}", WinningInput(2)}};
        for (const char* root : {"noLevels", "levelsFile", "badBuild", "gapBuild"})
            places_.push_back({"{" + std::string(root) + "}", (work / root).string()});
    }
    void TearDown() override { Prefs::Close(); }

    std::string Fill(std::string text) const {
        for (const auto& [name, place] : places_) {
            for (std::size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at)) {
                text.replace(at, name.size(), place);
                at += place.size();
            }
        }
        return text;
    }

    // Every file of the data folder with its bytes, and the plain file's bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files{{file_.string(), ReadFile(file_)}};
        for (const auto& entry : fs::recursive_directory_iterator(data_))
            files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "";
        return files;
    }

    fs::path data_;
    fs::path file_;
    std::vector<std::pair<std::string, std::string>> places_;
};

TEST_P(BadRunTest, ExitsWithCodeTwoAndOneMessageAndTouchesNoStoredValue) {
    const std::string environment = Fill(GetParam().environment);
    std::string args = Fill(GetParam().args);
    // Unless the row chooses the data folder itself, the run is pointed at the stored value.
    if (args.find("--data-dir") == std::string::npos &&
        environment.find("XDG_DATA_HOME") == std::string::npos) {
        args = "--data-dir " + data_.string() + " " + args;
    }
    const auto before = Snapshot();
    const Outcome run = RunCarrera(args, environment);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(Fill(GetParam().message)), std::string::npos) << run.out;
    EXPECT_EQ(Messages(run.out), 1) << run.out;
    EXPECT_EQ(run.out.find(" loaded"), std::string::npos) << "a scene was played:\n" << run.out;
    EXPECT_EQ(Snapshot(), before);
    Prefs::Open(data_);
    EXPECT_EQ(Prefs::GetInt(Clave::DineroTotal, -1), kStored);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BadRunTest,
    ::testing::Values(
        BadRun{"", "--headless --bogus", "--bogus"},
        BadRun{"", "--headless --seconds", "--seconds"},
        BadRun{"", "--headless --seconds -1", "--seconds: expected seconds above 0"},
        BadRun{"", "--headless --seconds 0", "got '0'"},
        BadRun{"", "--headless --seconds nan", "got 'nan'"},
        BadRun{"", "--headless --seconds 1e9", "up to 86400, got '1e9'"},
        BadRun{"", "--headless --level", "--level"},
        BadRun{"", "--headless --level two", "--level: expected a whole number from 0"},
        BadRun{"", "--headless --level -1", "got '-1'"},
        BadRun{"", "--headless --level 99 --seconds 1", "--level 99: no scene 99 in the build"},
        BadRun{"", "--headless --level 1,99", "--level 99: no scene 99 in the build"},
        BadRun{"", "--headless --level 1,x", "got 'x'"},
        BadRun{"", "--level 1,2", "--level: a list of levels is played only with --headless"},
        BadRun{"", "--headless --seed", "--seed"},
        BadRun{"", "--headless --seed -1", "--seed: expected a whole number from 0"},
        BadRun{"", "--headless --seed 18446744073709551616", "got '18446744073709551616'"},
        BadRun{"", "--headless --input", "--input"},
        BadRun{"", "--headless --input /nonexistent/file", "/nonexistent/file"},
        BadRun{"", "--headless --level 1,2 --input {win1},/nonexistent/file", "/nonexistent/file"},
        BadRun{"", "--headless --input {script}", "{script}:2: expected a time in seconds"},
        BadRun{"", "--headless --level 1,2 --input {win1},{script}", "{script}:2:"},
        BadRun{"", "--headless --level 1,2 --input {win1}", "--input: 1 script for 2 levels"},
        BadRun{"", "--headless --input {win1},{win2}", "--input: 2 scripts for the boot scene"},
        BadRun{"", "--headless --rounds", "--rounds"},
        BadRun{"", "--headless --rounds 0", "--rounds: expected a whole number from 1"},
        BadRun{"", "--headless --rounds 2.5", "got '2.5'"},
        BadRun{"", "--rounds 2", "--rounds requires --headless"},
        BadRun{"", "--headless --data-dir", "--data-dir"},
        BadRun{"", "--headless --screenshot", "--screenshot"},
        BadRun{"", "--headless --at 2", "--at"},
        BadRun{"", "--screenshot {data}/shot.png --at -1", "--at: expected seconds from 0"},
        BadRun{"", "--screenshot-every 1", "--screenshot-every requires --screenshot-dir"},
        BadRun{"", "--screenshot-dir {data}/shots", "--screenshot-dir requires --screenshot-every"},
        BadRun{"", "--screenshot-every 0 --screenshot-dir {data}/shots",
               "--screenshot-every: expected seconds above 0"},
        BadRun{"", "--screenshot {data}/a.png --screenshot-every 1 --screenshot-dir {data}/s",
               "--screenshot excludes --screenshot-every"}));

INSTANTIATE_TEST_SUITE_P(
    Folders, BadRunTest,
    ::testing::Values(
        BadRun{"", "--headless --data-dir {file}", "data folder {file}: {file} is a file"},
        BadRun{"", "--headless --data-dir {file}/carrera", "{file} is a file, not a folder"},
        BadRun{"", "--screenshot-every 1 --screenshot-dir {file}/shots",
               "--screenshot-dir {file}/shots: {file} is not a folder"},
        BadRun{"XDG_DATA_HOME={file}", "--headless --level 1",
               "data folder {file}/carrera: {file} is a file"},
        BadRun{"CARRERA_ROOT={noLevels}", "--headless", "{noLevels}/levels: no such folder"},
        BadRun{"CARRERA_ROOT={levelsFile}", "--headless", "{levelsFile}/levels: not a folder"},
        BadRun{"CARRERA_ROOT={badBuild}", "--headless", "{badBuild}/levels/build.json: "},
        BadRun{"CARRERA_ROOT={gapBuild}", "--headless --level 1",
               "{gapBuild}/levels/build.json: scene 2 is levels/02_gone.json, which is "
               "missing"}));

TEST(Headless, HelpListsTheFlags) {
    const Outcome run = Carrera("--help");
    EXPECT_EQ(run.code, 0);
    for (const char* flag :
         {"--headless", "--level", "--input", "--rounds", "--seed", "--data-dir", "--seconds"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
}

// A list of levels played in one process: which levels with which scripts, and the other flags.
struct LevelList {
    std::vector<std::pair<int, std::string>> plays;
    std::string flags;
    int rounds;
};

void PrintTo(const LevelList& list, std::ostream* out) {
    for (const auto& [level, input] : list.plays)
        *out << "level " << level << " from " << input << ", ";
    *out << list.flags << " rounds " << list.rounds;
}

class LevelListTest : public ::testing::TestWithParam<LevelList> {};

// The list prints, round after round, the very timelines that the levels print when each is run
// alone, one after another on the same data folder; with --rounds, each round ends with its
// figures.
TEST_P(LevelListTest, PlaysEachLevelAsARunOfItsOwnAndPrintsEveryTimeline) {
    const LevelList& list = GetParam();
    std::string levels;
    std::string inputs;
    for (const auto& [level, input] : list.plays) {
        levels += (levels.empty() ? "" : ",") + std::to_string(level);
        inputs += (inputs.empty() ? "" : ",") + input;
    }
    const std::string rounds = list.rounds > 0 ? " --rounds " + std::to_string(list.rounds) : "";
    const Outcome together =
        RunCarrera("--headless --data-dir " + FreshFolder("list").string() + " --level " + levels +
                   " --input " + inputs + " " + list.flags + rounds);
    ASSERT_EQ(together.code, 0) << together.out;

    const fs::path alone = FreshFolder("alone");
    const std::regex figures(
        "round [0-9]+ rss_kb [1-9][0-9]* objects [1-9][0-9]* components "
        "[1-9][0-9]* tweens [0-9]+ timers [0-9]+");
    std::vector<std::string> expected;
    for (int round = 1; round <= std::max(list.rounds, 1); ++round) {
        for (const auto& [level, input] : list.plays) {
            const Outcome run =
                RunCarrera("--headless --data-dir " + alone.string() + " --level " +
                           std::to_string(level) + " --input " + input + " " + list.flags);
            ASSERT_EQ(run.code, 0) << run.out;
            ASSERT_NE(run.out.find("0.000 scene " + std::to_string(level) + " loaded\n"),
                      std::string::npos)
                << run.out;
            for (const std::string& line : Lines(run.out))
                expected.push_back(line);
        }
        if (list.rounds > 0) expected.push_back("round " + std::to_string(round) + " ");
    }
    const std::vector<std::string> lines = Lines(together.out);
    ASSERT_EQ(lines.size(), expected.size()) << together.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (expected[i].rfind("round ", 0) == 0) {
            EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << "line " << i + 1;
            EXPECT_TRUE(std::regex_match(lines[i], figures)) << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

std::string StandingStill() {
    const fs::path script = fs::path(::testing::TempDir()) / "carrera-stand-still.input";
    WriteFile(script, "# the start tap, then nobody runs\n0.3 press 540 900\n0.4 release\n");
    return script.string();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListTest,
    ::testing::Values(
        // Both won: each ends six seconds after its results.
        LevelList{{{1, WinningInput(1)}, {2, WinningInput(2)}}, "", 0},
        // A lost race ends three seconds after the rivals finish; the next level still plays.
        LevelList{{{2, StandingStill()}, {1, WinningInput(1)}}, "", 0},
        // The seconds limit holds for each level, the same level twice included.
        LevelList{{{1, WinningInput(1)}, {1, WinningInput(1)}}, "--seconds 10", 0},
        LevelList{{{1, WinningInput(1)}, {2, WinningInput(2)}}, "--seconds 8 --seed 7", 3}));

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
