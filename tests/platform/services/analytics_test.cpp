/*
 * Checks that each analytics start logs one line and is counted in a JSON record, analytics.json,
 * and that failing to write the record costs one more log line and nothing else. The write is
 * queued to a thread, so tests call Start, then Flush, and only then read the file or the captured
 * lines. The data folder and analytics are shared by the whole process, so the fixture points the
 * folder at a scratch directory for each test and clears it again afterwards.
 */
#include "platform/services/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"
#include "support/LogCapture.h"
#include "support/OrdinaryUser.h"
#include "support/ScratchFolders.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Twenty characters long, and the key test expects the recorded length to be 20, so the two change
// together.
constexpr const char* kKey = "QX7RACE42KEYZZ9LAPS0";

// A file that cannot be opened yields an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An empty object when the record is missing or unreadable, so checks fail instead of throwing.
nlohmann::json ReadRecord(const fs::path& folder) {
    // With exceptions turned off, broken text parses to a discarded value. That is not an object,
    // and neither is valid JSON such as an array, so both end up as the empty object below.
    nlohmann::json record =
        nlohmann::json::parse(ReadBytes(folder / "analytics.json"), nullptr, false);
    return record.is_object() ? record : nlohmann::json::object();
}

AnalyticsConfig AllOn() {
    return AnalyticsConfig::Builder()
        .WithCrashReporting(true)
        .WithLogging(true)
        .WithLogLevel(AnalyticsLogLevel::Verbose)
        .WithInAppMessaging(true)
        .Build();
}

class AnalyticsTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_);
        DataFolder::Set(dir_);
    }
    void TearDown() override {
        // Must come first: a write still queued could otherwise run while the folder is being
        // cleared and removed.
        Analytics::Flush();
        DataFolder::Set({});
        std::error_code error;
        // One test makes the folder read-only, and an ordinary user could not delete its contents
        // until the rights are back. The error code keeps cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir_, error);
    }

    nlohmann::json Record() const { return ReadRecord(dir_); }

    // GoogleTest builds a new fixture object for each test, so each one asks for a new folder;
    // SetUp creates it.
    fs::path dir_ = NewScratchFolder("analytics");
};

// One configuration with the whole log line it must produce and the word its level has in the
// record.
struct StartCase {
    const char* name;
    AnalyticsConfig config;
    const char* line;
    const char* level;
};

// GoogleTest finds this by argument lookup and shows the name in failures, where it would
// otherwise dump the struct's bytes.
void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.name;
}

// The parameter is mixed in through WithParamInterface because TestWithParam would bring in a
// second testing::Test base.
class AnalyticsStartTest : public AnalyticsTest, public testing::WithParamInterface<StartCase> {};

TEST_P(AnalyticsStartTest, LogsOneLineAndRecordsEachSetting) {
    const AnalyticsConfig& config = GetParam().config;
    LogCapture log;
    Analytics::Start(config, kKey);
    Analytics::Flush();

    EXPECT_THAT(log.lines(), testing::ElementsAre(GetParam().line));
    nlohmann::json record = Record();
    // The fallback is the opposite of the expected value, so a missing field fails. With crash
    // reporting on, a missing field reads as false and does not match true.
    EXPECT_EQ(record.value("crash_reporting", !config.CrashReporting()), config.CrashReporting());
    EXPECT_EQ(record.value("logging", !config.Logging()), config.Logging());
    EXPECT_EQ(record.value("log_level", ""), GetParam().level);
    EXPECT_EQ(record.value("in_app_messaging", !config.InAppMessaging()), config.InAppMessaging());
    EXPECT_EQ(record.value("starts", 0), 1);
}

// LastWordCounts calls the same setters twice and the later call wins: logging true then false is
// off, Verbose then Debug is debug. The lambda's names become part of the test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Configs, AnalyticsStartTest,
    testing::Values(
        StartCase{"AllOn", AllOn(),
                  "analytics started: crash reporting on, logging on, log level verbose, in-app "
                  "messaging on",
                  "verbose"},
        StartCase{"Defaults", AnalyticsConfig::Builder().Build(),
                  "analytics started: crash reporting off, logging off, log level error, in-app "
                  "messaging off",
                  "error"},
        StartCase{"CrashesOnly",
                  AnalyticsConfig::Builder()
                      .WithCrashReporting(true)
                      .WithLogLevel(AnalyticsLogLevel::Warning)
                      .Build(),
                  "analytics started: crash reporting on, logging off, log level warning, in-app "
                  "messaging off",
                  "warning"},
        StartCase{"LoggingAndMessages",
                  AnalyticsConfig::Builder()
                      .WithLogging(true)
                      .WithLogLevel(AnalyticsLogLevel::Info)
                      .WithInAppMessaging(true)
                      .Build(),
                  "analytics started: crash reporting off, logging on, log level info, in-app "
                  "messaging on",
                  "info"},
        StartCase{"LastWordCounts",
                  AnalyticsConfig::Builder()
                      .WithLogging(true)
                      .WithLogging(false)
                      .WithLogLevel(AnalyticsLogLevel::Verbose)
                      .WithLogLevel(AnalyticsLogLevel::Debug)
                      .Build(),
                  "analytics started: crash reporting off, logging off, log level debug, in-app "
                  "messaging off",
                  "debug"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, TheKeyIsNeverWrittenToAFileOrTheLog) {
    LogCapture log;
    Analytics::Start(AllOn(), kKey);
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();

    // Walks everything left under the folder, not just analytics.json, so a stray temporary file
    // holding the key would fail too.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        EXPECT_THAT(ReadBytes(entry.path()), Not(HasSubstr(kKey))) << entry.path();
    }
    for (const auto& line : log.lines())
        EXPECT_THAT(line, Not(HasSubstr(kKey)));
    // A missing key object becomes an empty one, so the two checks below fail on 0 and on an empty
    // string instead of throwing.
    nlohmann::json key = Record().value("key", nlohmann::json::object());
    EXPECT_EQ(key.value("length", 0), 20);
    EXPECT_THAT(key.value("fingerprint", ""), testing::MatchesRegex("[0-9a-f]{16}"));
}

TEST_F(AnalyticsTest, TheFingerprintTellsKeysApartAndIsSalted) {
    // Each call starts analytics again, so the flush has to finish before the record is read, or
    // the previous key's fingerprint could come back.
    auto fingerprintOf = [this](const char* key) {
        Analytics::Start(AllOn(), key);
        Analytics::Flush();
        return Record().value("key", nlohmann::json::object()).value("fingerprint", "");
    };
    LogCapture quiet;
    const std::string first = fingerprintOf(kKey);
    // The same key must give the same value on a second start, so whatever salts it has to stay
    // the same between the two.
    EXPECT_EQ(fingerprintOf(kKey), first);
    EXPECT_NE(fingerprintOf("QX7RACE42KEYZZ9LAPS1"), first);

    // Plain FNV-1a of the key alone: a fingerprint equal to it could be looked up.
    std::uint64_t plain = 0xcbf29ce484222325ULL;
    for (const char* c = kKey; *c != '\0'; ++c) {
        // The cast keeps a byte above 0x7f from being sign-extended into the upper bits. The
        // multiplication wraps modulo 2^64, as the hash requires.
        plain = (plain ^ static_cast<unsigned char>(*c)) * 0x100000001b3ULL;
    }
    char hex[17];
    // Padded to 16 lowercase digits, the form the record uses; otherwise the strings could differ
    // by formatting alone. The buffer's 17th byte holds the terminator.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(plain));
    EXPECT_NE(first, hex);
}

TEST_F(AnalyticsTest, TheStartCounterGrowsWithEveryStart) {
    LogCapture quiet;
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    EXPECT_EQ(Record().value("starts", 0), 1);
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    EXPECT_EQ(Record().value("starts", 0), 2);
    // Starts queued back to back are each counted, none overwrites another.
    Analytics::Start(AllOn(), kKey);
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    // Two earlier starts plus these two make 4; if one queued start overwrote the other, this
    // would read 3.
    EXPECT_EQ(Record().value("starts", 0), 4);
}

TEST_F(AnalyticsTest, AnUnreadableRecordStartsCountingAgain) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Start. Salvaging the 41 would give 42 below, not 1.
    std::ofstream(dir_ / "analytics.json") << "{\"starts\": 41, broken";
    LogCapture log;
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    EXPECT_EQ(Record().value("starts", 0), 1);
    EXPECT_THAT(log.lines(), testing::SizeIs(1));
}

// What a killed run or another program left under a temporary name stands in no one's way.
TEST_F(AnalyticsTest, LeftoversBesideTheRecordDoNotStopItBeingWritten) {
    // A directory cannot be opened for writing, so a writer relying on this one fixed temporary
    // name would fail.
    fs::create_directory(dir_ / "analytics.json.tmp");
    std::ofstream(dir_ / "analytics.json.tmp-000000") << "half";
    LogCapture log;
    Analytics::Start(AllOn(), kKey);
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    EXPECT_EQ(Record().value("starts", 0), 2);
    // One line for each start, which leaves no room for a reported write failure.
    EXPECT_THAT(log.lines(), testing::SizeIs(2));
}

TEST_F(AnalyticsTest, AFolderThatCannotBeMadeIsReportedOnceAndTheGameGoesOn) {
    // A path below a regular file cannot be created, even by root, so this case needs no change of
    // user.
    const fs::path blocker = dir_ / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    DataFolder::Set(blocker / "data");
    LogCapture log;
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    // A second flush with nothing new queued must not repeat the report.
    Analytics::Flush();

    // ASSERT rather than EXPECT, because the lines are indexed next and a shorter list would be
    // read out of bounds.
    ASSERT_THAT(log.lines(), testing::SizeIs(2));
    EXPECT_THAT(log.lines()[0], testing::StartsWith("analytics started:"));
    EXPECT_THAT(log.lines()[1], HasSubstr((blocker / "data" / "analytics.json").string()));
    for (const auto& line : log.lines())
        EXPECT_THAT(line, Not(HasSubstr(kKey)));

    DataFolder::Set(dir_);
    Analytics::Start(AllOn(), kKey);
    Analytics::Flush();
    // The same capture is still running: two earlier lines plus the new start line, with no
    // further failure. The count below is 1, so the start that could not be written is not carried
    // over.
    EXPECT_THAT(log.lines(), testing::SizeIs(3));
    EXPECT_EQ(Record().value("starts", 0), 1);
}

// Root writes through a read-only folder: the body runs as an ordinary user.
TEST_F(AnalyticsTest, AReadOnlyFolderIsReportedOnceAndTheGameGoesOn) {
    MakeReadOnly(dir_);
    AsOrdinaryUser([&] {
        LogCapture log;
        Analytics::Start(AllOn(), kKey);
        Analytics::Flush();
        ASSERT_THAT(log.lines(), testing::SizeIs(2));
        EXPECT_THAT(log.lines()[1], HasSubstr((dir_ / "analytics.json").string()));
        EXPECT_FALSE(fs::exists(dir_ / "analytics.json"));
    });
}

// The game may quit right after starting analytics; the write still lands because the thread
// is joined at exit. Runs in a fresh copy of this program so no earlier test owns the thread.
TEST(AnalyticsDeathTest, APendingRecordIsWrittenWhenTheGameExits) {
    // The default style only forks, and a forked child does not get the parent's other threads, so
    // the write could hang on a thread that is not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the top, so the folder comes down through the
    // environment rather than from a fresh unique name.
    const char* inherited = std::getenv("CARRERA_ANALYTICS_EXIT_DIR");
    const fs::path folder = inherited != nullptr ? fs::path(inherited) : NewScratchFolder("exit");
    // Has to be set before EXPECT_EXIT launches the child, which then takes the inherited branch
    // above and writes where the parent will look.
    setenv("CARRERA_ANALYTICS_EXIT_DIR", folder.c_str(), 1);

    // There is deliberately no Flush before the exit: the record must land through the exit path
    // alone, and the exit code must still be 0.
    EXPECT_EXIT(
        {
            DataFolder::Set(folder);
            Analytics::Start(AllOn(), kKey);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    // Only the parent gets here. Clearing the variable lets a repeated run in this process pick a
    // new folder.
    unsetenv("CARRERA_ANALYTICS_EXIT_DIR");
    EXPECT_EQ(ReadRecord(folder).value("starts", 0), 1);
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace
