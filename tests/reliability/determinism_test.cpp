/*
 * Requires two plays of a shipped level with the same input to match. One test runs the program as
 * a separate process and compares its printed lines; the other builds two games in this process
 * and compares events, frames, log and where the objects ended up. Results are reduced to lines of
 * text for FirstDifference, whose empty result means equal. Each run gets its own data folder, so
 * settings saved by one cannot steer the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/DataFolder.h"
#include "platform/store/Prefs.h"
#include "support/EventLog.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 60.0;

// Only makes up a path; nothing is created here. The process id separates test processes running
// at once and the counter separates calls within one.
fs::path FreshFolder(const std::string& what) {
    static int counter = 0;
    return fs::path(testing::TempDir()) /
           ("carrera-" + what + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

// code stays -1 when the program could not be started or was ended by a signal, so neither can
// pass for exit code 0.
struct Timeline {
    int code = -1;
    std::string out;
};

// The real program, as CI runs it, with a data folder no other run has touched.
Timeline Carrera(int level) {
    const fs::path data = FreshFolder("determinism");
    const std::string command = std::string(CARRERA_BINARY) + " --headless --level " +
                                std::to_string(level) + " --seed 7 --input " +
                                WinningInput(level).string() + " --data-dir " + data.string() +
                                " 2>&1";
    Timeline run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads to the end of the output before pclose, as closing early could make the program
        // fail on its next write.
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            run.out.append(buffer, n);
        const int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::error_code error;
    fs::remove_all(data, error);
    return run;
}

// Where every object ended up, bit for bit: a drift that raises no event still shows here.
std::string Snapshot(const Engine& engine) {
    std::string text;
    for (const auto& object : engine.objects()) {
        const glm::vec3 p = object->transform.position();
        const glm::quat r = object->transform.rotation();
        char line[256];
        // %a writes the exact value in hexadecimal, 0.5 as 0x1p-1, so rounding in the text cannot
        // hide a difference. The name is added outside the buffer and cannot be cut.
        std::snprintf(line, sizeof line, " %d %a %a %a %a %a %a %a\n",
                      object->activeInHierarchy() ? 1 : 0, p.x, p.y, p.z, r.w, r.x, r.y, r.z);
        text += object->name + line;
    }
    return text;
}

// A final newline adds no empty line, while blank lines inside the text are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The first line where two runs part ways, with its neighbours: whole timelines are too long
// to read in a failure message.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size()) return {};
    std::string text = "runs part at line " + std::to_string(i + 1) + ":";
    // Shows two lines before the difference and two after: a split at index 5 prints 3 to 7. The
    // check on i keeps the unsigned subtraction from wrapping at 0 or 1.
    for (std::size_t j = i >= 2 ? i - 2 : 0; j < i + 3; ++j) {
        text += "\n  " + (j < a.size() ? a[j] : std::string("<end>")) + "  |  " +
                (j < b.size() ? b[j] : std::string("<end>"));
    }
    return text;
}

struct Trace {
    std::string error;
    std::vector<std::string> events;
    // Each event that was raised, with the frames it was raised at.
    std::vector<std::string> frames;
    std::vector<std::string> log;
    std::string objects;
};

// One play of the level in this process, from a fresh engine and fresh settings.
Trace PlayInProcess(int level, const ScriptedInput& script) {
    const fs::path data = FreshFolder("determinism-in-process");
    DataFolder::Set(data);
    Prefs::Close();
    Trace trace;
    {
        // Scoped so that the event log and the game are destroyed before the store is closed and
        // the folder removed.
        TestGame game;
        EventLog events;
        trace.error = game.engine.LoadBuild();
        if (trace.error.empty()) trace.error = game.engine.LoadSceneNow(level);
        if (trace.error.empty()) {
            for (const TouchEvent& event : script.events())
                game.engine.input().Queue(event);
            game.RunUntil(kPlaySeconds);
            trace.events = events.raised();
            // One line per distinct event, in sorted order: an event raised at frames 30 and 210
            // becomes its text followed by "at 30 210".
            const std::set<std::string> raised(trace.events.begin(), trace.events.end());
            for (const std::string& line : raised) {
                std::string at = line + " at";
                for (std::int64_t frame : events.Frames(line))
                    at += " " + std::to_string(frame);
                trace.frames.push_back(at);
            }
            trace.objects = Snapshot(game.engine);
        }
        trace.log = game.log.lines();
    }
    Prefs::Close();
    DataFolder::Set({});
    std::error_code error;
    fs::remove_all(data, error);
    return trace;
}

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, TheProgramPrintsTheSameTimelineForTheSameSeedAndInput) {
    const int level = GetParam();
    ASSERT_GT(level, 0) << "levels/build.json lists no levels";
    ASSERT_TRUE(fs::exists(WinningInput(level))) << WinningInput(level);
    const Timeline first = Carrera(level);
    const Timeline second = Carrera(level);
    // Two runs that fail alike would also compare equal, so the first must exit with 0, load the
    // level and raise an event.
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_NE(first.out.find(" scene " + std::to_string(level) + " loaded\n"), std::string::npos)
        << first.out;
    ASSERT_NE(first.out.find(" event "), std::string::npos) << first.out;
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(FirstDifference(Lines(first.out), Lines(second.out)), "");
}

TEST_P(ShippedLevel, TwoFreshGamesInOneProcessPlayTheSame) {
    const int level = GetParam();
    ASSERT_GT(level, 0) << "levels/build.json lists no levels";
    ScriptedInput script;
    ASSERT_EQ(script.Load(WinningInput(level).string()), "");
    const Trace first = PlayInProcess(level, script);
    const Trace second = PlayInProcess(level, script);
    ASSERT_EQ(first.error, "");
    ASSERT_FALSE(first.events.empty());
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(FirstDifference(first.events, second.events), "");
    // Catches the same events in the same order but on other frames, which the comparison above
    // lets through.
    EXPECT_EQ(FirstDifference(first.frames, second.frames), "");
    EXPECT_EQ(FirstDifference(first.log, second.log), "");
    EXPECT_EQ(FirstDifference(Lines(first.objects), Lines(second.objects)), "");
}

// A negative number gets a word instead, since a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Build, ShippedLevel, testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) {
                             return info.param < 0 ? std::string("Unreadable")
                                                   : "Level" + std::to_string(info.param);
                         });

}  // namespace
