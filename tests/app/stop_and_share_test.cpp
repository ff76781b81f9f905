#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/store/Prefs.h"
#include "support/CarreraRun.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

// Real time the program is given to get going or to end: far more than it needs, far less than
// a run that never stops would take.
constexpr double kBound = 60.0;

int StoredMoney(const fs::path& data) {
    Prefs::Open(data);
    const int money = Prefs::GetInt(Clave::DineroTotal, -1);
    Prefs::Close();
    return money;
}

// What one won level 5 stores, played alone on a fresh folder.
int MoneyOfLevelFive() {
    const fs::path alone = FreshFolder("level5-alone");
    const Outcome run = RunCarrera("--headless --data-dir " + alone.string() +
                                   " --level 5 --input " + WinningInput(5).string());
    EXPECT_EQ(run.code, 0) << run.out;
    return StoredMoney(alone);
}

TEST(TwoCopies, TheSecondIsRefusedAndTheFirstStoresAllItsMoney) {
    const int perLevel = MoneyOfLevelFive();
    ASSERT_GT(perLevel, 0);
    const fs::path data = FreshFolder("shared");
    RunningProgram first({"--headless", "--data-dir", data.string(), "--level", "5", "--input",
                          WinningInput(5).string(), "--rounds", "20"});
    ASSERT_TRUE(first.WaitForLine("scene 5 loaded", kBound)) << first.out();

    const Outcome second =
        RunCarrera("--headless --data-dir " + data.string() + " --level 6 --seconds 60");
    EXPECT_EQ(second.code, 2) << second.out;
    EXPECT_NE(second.out.find("carrera: data folder " + data.string() +
                              ": is in use by another copy of the game"),
              std::string::npos)
        << second.out;
    EXPECT_EQ(Messages(second.out), 1) << second.out;
    EXPECT_EQ(second.out.find(" loaded"), std::string::npos) << second.out;

    const auto status = first.WaitForEnd(kBound);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << first.out();
    EXPECT_EQ(StoredMoney(data), 20 * perLevel);
}

TEST(TwoCopies, AKilledCopyDoesNotKeepTheNextOneOut) {
    const fs::path data = FreshFolder("killed");
    {
        RunningProgram killed(
            {"--headless", "--data-dir", data.string(), "--level", "5", "--rounds", "1000000"});
        ASSERT_TRUE(killed.WaitForLine("scene 5 loaded", kBound)) << killed.out();
        killed.Signal(SIGKILL);
        ASSERT_TRUE(killed.WaitForEnd(kBound).has_value());
    }
    const Outcome next = RunCarrera("--headless --data-dir " + data.string() +
                                    " --level 5 --input " + WinningInput(5).string());
    EXPECT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(StoredMoney(data), MoneyOfLevelFive());
}

// A run asked to stop: its flags, the line that shows it is under way, and the signal.
struct Stop {
    const char* name;
    std::vector<std::string> args;
    const char* started;
    int signal;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

// The run would go on for hours of game time; asked to stop it ends at once, by the signal it
// got, with the stored settings whole and readable, and no picture.
void ExpectStopsBySignal(const Stop& stop) {
    const fs::path data = FreshFolder("stop");
    Prefs::Open(data);
    Prefs::SetInt(Clave::DineroTotal, 1234);
    Prefs::Close();
    const fs::path shot = data.parent_path() / (data.filename().string() + ".png");
    std::vector<std::string> args = {"--data-dir", data.string()};
    for (const std::string& arg : stop.args)
        args.push_back(arg == "{shot}" ? shot.string() : arg);

    RunningProgram run(args);
    ASSERT_TRUE(run.WaitForLine(stop.started, kBound)) << run.out();
    run.Signal(stop.signal);
    const auto status = run.WaitForEnd(kBound);
    ASSERT_TRUE(status.has_value()) << "still running after the signal:\n" << run.out();
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == stop.signal)
        << "status " << *status << "\n"
        << run.out();
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(StoredMoney(data), 1234);
    EXPECT_FALSE(fs::exists(data / "prefs.db.broken-1"));
}

class StopTest : public ::testing::TestWithParam<Stop> {};

TEST_P(StopTest, EndsByTheSignalWithTheSettingsIntact) {
    ExpectStopsBySignal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StopTest,
    ::testing::Values(Stop{"HeadlessTerm",
                           {"--headless", "--level", "5", "--seconds", "86400", "--rounds", "1000"},
                           "scene 5 loaded",
                           SIGTERM},
                      Stop{"HeadlessInterrupt",
                           {"--headless", "--level", "1", "--seconds", "86400"},
                           "scene 1 loaded",
                           SIGINT},
                      Stop{"ScreenshotTerm",
                           {"--screenshot", "{shot}", "--at", "86400", "--level", "1"},
                           "scene 1 loaded",
                           SIGTERM},
                      Stop{"ScreenshotInterrupt",
                           {"--screenshot", "{shot}", "--at", "86400", "--level", "5"},
                           "scene 5 loaded",
                           SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

// A virtual display of its own, for as long as the test runs.
class VirtualDisplay {
  public:
    // The server's warnings go elsewhere: its first line out is the number of the display.
    VirtualDisplay() : server_({"-c", "exec Xvfb -displayfd 1 -nolisten tcp 2>/dev/null"}, "sh") {
        if (!server_.WaitForLine("\n", kBound)) return;
        const std::string number = server_.out().substr(0, server_.out().find('\n'));
        previous_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (ready_) setenv("DISPLAY", previous_.c_str(), 1);
    }
    bool ready() const { return ready_; }

  private:
    RunningProgram server_;
    std::string previous_;
    bool ready_ = false;
};

bool HasVirtualDisplay() {
    return std::system("command -v Xvfb > /dev/null 2>&1") == 0;
}

// The window's own loop, in real time on a display: it stops between two frames as well.
TEST(WindowStop, EndsByTheSignalWithTheSettingsIntact) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "no Xvfb to open a window on";
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ExpectStopsBySignal(Stop{"Window", {"--level", "1"}, "scene 1 loaded", signal});
    }
}

// A stored total near the most it can hold, and a won level of each flow that adds to it.
class MoneyNearTheLimit : public ::testing::TestWithParam<int> {};

TEST_P(MoneyNearTheLimit, NeverGoesDown) {
    const fs::path data = FreshFolder("rich");
    Prefs::Open(data);
    Prefs::SetInt(Clave::DineroTotal, INT_MAX - 50);
    Prefs::Close();
    const int level = GetParam();
    const Outcome run =
        RunCarrera("--headless --data-dir " + data.string() + " --level " + std::to_string(level) +
                   " --input " + WinningInput(level).string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(StoredMoney(data), INT_MAX);
}

// Level 1 ends at the pool (its counter banks the money), level 5 at the finish line.
INSTANTIATE_TEST_SUITE_P(Levels, MoneyNearTheLimit, ::testing::Values(1, 5));

// Past a file-size limit a write fails the way it does on a full disk, and the program says so
// instead of being killed without a word.
TEST(FileSizeLimit, StopsTheRunWithAMessageInsteadOfKillingIt) {
    const fs::path data = FreshFolder("limited");
    Prefs::Open(data);
    Prefs::SetInt(Clave::DineroTotal, 1234);
    Prefs::Close();
    const Outcome run =
        RunCarrera("--headless --data-dir " + data.string() + " --level 5", "ulimit -f 0;");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("carrera: data folder " + data.string() +
                           ": cannot keep settings in prefs.db (disk I/O error (File too large))"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Messages(run.out), 1) << run.out;
    EXPECT_EQ(StoredMoney(data), 1234);
}

}  // namespace
