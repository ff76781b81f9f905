#include "platform/store/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Debug.h"
#include "support/LogCapture.h"
#include "support/OrdinaryUser.h"
#include "support/ScratchFolders.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a real SQLite file with the given statements and returns its bytes.
std::string SqliteBytes(const char* sql) {
    fs::path scratch = NewScratchFolder("prefs-scratch");
    fs::create_directories(scratch);
    fs::path file = scratch / "made.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    fs::remove_all(scratch);
    return bytes;
}

constexpr const char* kManyPrefs =
    "PRAGMA page_size=1024;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO prefs SELECT 'volume' || i, i FROM n;"
    "INSERT INTO prefs VALUES('volume', 3);";

// The files a broken store is made of, by suffix after "prefs.db".
using StoreFiles = std::map<std::string, std::string>;

std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 131 + 7) % 256);
    return bytes;
}

StoreFiles GarbageFile() {
    return {{"", Garbage()}};
}

// A leftover write-ahead log must go aside with its file, or it would be replayed into the
// fresh store.
StoreFiles GarbageWithLog() {
    return {{"", Garbage()}, {"-wal", Garbage().substr(100, 500)}};
}

StoreFiles HeaderOnly() {
    std::string bytes("SQLite format 3\0", 16);
    return {{"", bytes + std::string(84, '\0')}};
}

StoreFiles CutShort() {
    return {{"", SqliteBytes(kManyPrefs).substr(0, 2048)}};
}

StoreFiles WrongColumns() {
    return {{"", SqliteBytes("CREATE TABLE prefs(key TEXT, value TEXT);"
                             "INSERT INTO prefs VALUES('volume', '3');")}};
}

StoreFiles ForeignTables() {
    return {{"", SqliteBytes("CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES('a', 1);")}};
}

// Every page is readable on its own, but the last leaf of the table claims to be a page type
// that does not exist: only a walk over the whole tree notices.
StoreFiles FailsIntegrityCheck() {
    std::string bytes = SqliteBytes(kManyPrefs);
    bytes[bytes.size() - 1024] = '\x07';
    return {{"", bytes}};
}

// The wrong table exists only in the log, as when a program was killed before SQLite folded
// the log into the file. Checking such a file must not fold it in either.
StoreFiles WrongColumnsInTheLog() {
    fs::path scratch = NewScratchFolder("prefs-scratch");
    fs::create_directories(scratch);
    fs::path file = scratch / "made.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT, value TEXT);"
                 "INSERT INTO prefs VALUES('volume', '3');",
                 nullptr, nullptr, nullptr);
    StoreFiles files = {{"", ReadBytes(file)}, {"-wal", ReadBytes(fs::path(file) += "-wal")}};
    sqlite3_close(db);
    fs::remove_all(scratch);
    return files;
}

struct ChildResult {
    int status;
    std::string report;
};

// Runs body in a forked child (so it may die or lower its own limits) and returns what it
// reported. The child never returns into the test framework.
ChildResult RunInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return {-1, "pipe failed"};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string report = body();
        ssize_t written = write(channel[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string report;
    char buffer[256];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {status, report};
}

// The file-size limit makes every write that grows a file fail, as a full disk does.
void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void FreeTheDisk() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

class PrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        Prefs::Close();
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Prefs::Close();
        std::error_code error;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir_, error);
    }

    fs::path File(const std::string& name) const { return dir_ / name; }

    fs::path dir_ = NewScratchFolder("prefs");
};

TEST_F(PrefsTest, FirstRunReadsTheCallersDefaults) {
    LogCapture log;
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("volume", 7), 7);
    // The default belongs to the call, it is not remembered as if it had been written.
    EXPECT_EQ(Prefs::GetInt("volume", -3), -3);
    EXPECT_TRUE(fs::exists(File("prefs.db")));
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(PrefsTest, OpeningCreatesAMissingFolder) {
    fs::path nested = dir_ / "not" / "there";
    Prefs::Open(nested);
    Prefs::SetInt("laps", 3);
    Prefs::Close();
    Prefs::Open(nested);
    EXPECT_EQ(Prefs::GetInt("laps", 0), 3);
}

TEST_F(PrefsTest, ValuesAreReadBackAtOnceAndAfterReopening) {
    struct Entry {
        std::string key;
        int value;
    };
    // Keys that a store splicing text into SQL, dropping a NUL or binding "" as NULL would lose.
    const std::vector<Entry> entries = {
        {"volume", 3},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"", 11},
        {"it's'); DROP TABLE prefs; --", 12},
        {std::string("lap\0best", 8), 13},
        {"lap", 14},
        {"\xc3\xa9tape", -1},
    };
    Prefs::Open(dir_);
    Prefs::SetInt("volume", 99);
    for (const auto& entry : entries) {
        Prefs::SetInt(entry.key, entry.value);
        EXPECT_EQ(Prefs::GetInt(entry.key, 0), entry.value) << "key '" << entry.key << "'";
    }
    Prefs::Close();
    LogCapture log;
    Prefs::Open(dir_);
    for (const auto& entry : entries) {
        EXPECT_EQ(Prefs::GetInt(entry.key, 0), entry.value) << "key '" << entry.key << "'";
    }
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(PrefsTest, WithoutAnOpenStoreValuesStayInMemory) {
    Prefs::SetInt("ghost", 4);
    EXPECT_EQ(Prefs::GetInt("ghost", 0), 4);
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("ghost", 0), 0);
    Prefs::SetInt("kept", 1);
    Prefs::Close();
    // Closing leaves nothing readable from the closed file and writes nothing to it.
    EXPECT_EQ(Prefs::GetInt("kept", 0), 0);
    Prefs::SetInt("late", 2);
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("kept", 0), 1);
    EXPECT_EQ(Prefs::GetInt("late", 0), 0);
}

TEST_F(PrefsTest, OpeningAnotherFolderReplacesTheOpenStore) {
    fs::path first = dir_ / "first";
    fs::path second = dir_ / "second";
    Prefs::Open(first);
    Prefs::SetInt("laps", 1);
    Prefs::Open(second);
    EXPECT_EQ(Prefs::GetInt("laps", 0), 0);
    Prefs::SetInt("laps", 2);
    Prefs::Open(first);
    EXPECT_EQ(Prefs::GetInt("laps", 0), 1);
    Prefs::Open(second);
    EXPECT_EQ(Prefs::GetInt("laps", 0), 2);
}

// What a page copies to IndexedDB after: each write the file holds, and nothing else.
TEST_F(PrefsTest, EveryCommittedWriteIsAnnouncedOnce) {
    int committed = 0;
    Prefs::OnCommitted([&committed] { ++committed; });
    Prefs::SetInt("laps", 1);
    EXPECT_EQ(committed, 0) << "no store is open";
    Prefs::Open(dir_);
    Prefs::SetInt("laps", 2);
    Prefs::SetInt("laps", 2);
    Prefs::SetInt("volume", 2);
    EXPECT_EQ(committed, 2) << "an unchanged value is not written again";
    Prefs::Close();
    Prefs::SetInt("laps", 3);
    EXPECT_EQ(committed, 2);
    Prefs::OnCommitted(nullptr);
}

// A page's first visit: a folder with no store gets none until a value is written or the page
// asks for it, and every write is still committed before it is announced.
TEST_F(PrefsTest, AStorePutOffUntilNeededIsMadeByTheFirstWrite) {
    int committed = 0;
    Prefs::OnCommitted([&committed] { ++committed; });
    EXPECT_EQ(Prefs::OpenWhenNeeded(dir_), "");
    EXPECT_EQ(Prefs::GetInt("money", 3), 3);
    EXPECT_TRUE(fs::is_empty(dir_));
    Prefs::SetInt("money", 40);
    EXPECT_EQ(committed, 1);
    EXPECT_TRUE(fs::exists(File("prefs.db")));
    Prefs::OnCommitted(nullptr);
    Prefs::Close();
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("money", -1), 40);
}

TEST_F(PrefsTest, AStorePutOffUntilNeededIsMadeWhenThePageAsks) {
    EXPECT_EQ(Prefs::OpenWhenNeeded(dir_), "");
    Prefs::OpenPending();
    EXPECT_TRUE(fs::exists(File("prefs.db")));
    Prefs::OpenPending();
    Prefs::SetInt("laps", 2);
    Prefs::Close();
    // Closing forgets a store still put off: nothing is made afterwards.
    const fs::path other = dir_ / "other";
    Prefs::OpenWhenNeeded(other);
    Prefs::Close();
    Prefs::OpenPending();
    Prefs::SetInt("laps", 5);
    EXPECT_FALSE(fs::exists(other));
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("laps", -1), 2);
}

TEST_F(PrefsTest, AFolderThatHoldsAStoreOpensAtOnceEvenWhenItCouldWait) {
    Prefs::Open(dir_);
    Prefs::SetInt("money", 7);
    Prefs::Close();
    EXPECT_EQ(Prefs::OpenWhenNeeded(dir_), "");
    EXPECT_EQ(Prefs::GetInt("money", -1), 7);
}

// The folder's fault shows only when the store is made: it is logged and play goes on in memory.
TEST_F(PrefsTest, AStorePutOffThatCannotBeMadeIsLoggedAndValuesStayInMemory) {
    MakeReadOnly(dir_);
    AsOrdinaryUser([&] {
        LogCapture log;
        EXPECT_EQ(Prefs::OpenWhenNeeded(dir_), "");
        Prefs::SetInt("money", 5);
        EXPECT_EQ(Prefs::GetInt("money", -1), 5);
        EXPECT_EQ(log.Containing("cannot keep settings in prefs.db").size(), 1u);
        Prefs::Close();
    });
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefsTest, AWriteSurvivesTheGameBeingKilled) {
    ChildResult child = RunInChild([this] {
        Prefs::Open(dir_);
        Prefs::SetInt("laps", 5);
        Prefs::SetInt("laps", 6);
        raise(SIGKILL);
        return std::string();
    });
    ASSERT_TRUE(WIFSIGNALED(child.status));
    LogCapture log;
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("laps", 0), 6);
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

struct BrokenStore {
    const char* name;
    StoreFiles (*make)();
};

void PrintTo(const BrokenStore& store, std::ostream* out) {
    *out << store.name;
}

class BrokenStoreTest : public PrefsTest, public testing::WithParamInterface<BrokenStore> {};

TEST_P(BrokenStoreTest, IsKeptAsideAndTheGameStartsOnDefaults) {
    const StoreFiles original = GetParam().make();
    ASSERT_FALSE(original.at("").empty());
    for (const auto& [suffix, bytes] : original)
        WriteBytes(File("prefs.db" + suffix), bytes);

    {
        LogCapture lines;
        Prefs::Open(dir_);
        EXPECT_EQ(Prefs::GetInt("volume", 9), 9);
        const fs::path aside = File("prefs.db.broken-1");
        ASSERT_EQ(lines.lines().size(), 1u) << testing::PrintToString(lines.lines());
        EXPECT_THAT(lines.lines()[0], HasSubstr(aside.string()));
        EXPECT_THAT(lines.lines()[0], HasSubstr(File("prefs.db").string() + " "));
        EXPECT_THAT(lines.lines()[0], HasSubstr("default settings"));
        EXPECT_THAT(lines.lines()[0], Not(HasSubstr("\n")));
        for (const auto& [suffix, bytes] : original) {
            EXPECT_EQ(ReadBytes(fs::path(aside) += suffix), bytes) << "prefs.db" << suffix;
        }
    }

    Prefs::SetInt("volume", 4);
    Prefs::Close();
    LogCapture reopened;
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("volume", 9), 4);
    EXPECT_THAT(reopened.lines(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest,
                         testing::Values(BrokenStore{"Garbage", GarbageFile},
                                         BrokenStore{"GarbageWithLog", GarbageWithLog},
                                         BrokenStore{"HeaderOnly", HeaderOnly},
                                         BrokenStore{"CutShort", CutShort},
                                         BrokenStore{"WrongColumns", WrongColumns},
                                         BrokenStore{"ForeignTables", ForeignTables},
                                         BrokenStore{"FailsIntegrityCheck", FailsIntegrityCheck},
                                         BrokenStore{"WrongColumnsInTheLog", WrongColumnsInTheLog}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, EveryDamagedFileGetsItsOwnAsideName) {
    WriteBytes(File("prefs.db"), "first damaged file");
    {
        LogCapture quiet;
        Prefs::Open(dir_);
        Prefs::Close();
    }
    // A name taken by anything, even by a side file alone, is never reused.
    WriteBytes(File("prefs.db.broken-2-shm"), "someone's copy");
    WriteBytes(File("prefs.db"), "second damaged file");
    LogCapture log;
    Prefs::Open(dir_);

    EXPECT_EQ(ReadBytes(File("prefs.db.broken-1")), "first damaged file");
    EXPECT_EQ(ReadBytes(File("prefs.db.broken-2-shm")), "someone's copy");
    EXPECT_FALSE(fs::exists(File("prefs.db.broken-2")));
    EXPECT_EQ(ReadBytes(File("prefs.db.broken-3")), "second damaged file");
    EXPECT_THAT(log.Containing(File("prefs.db.broken-3").string()), testing::SizeIs(1));
}

// A folder that cannot keep settings: how the test spoils it, and the reason the store gives.
struct UnusableFolder {
    const char* name;
    void (*spoil)(const fs::path& folder);
    const char* reason;
};

void PrintTo(const UnusableFolder& folder, std::ostream* out) {
    *out << folder.name;
}

class UnusableFolderTest : public PrefsTest, public testing::WithParamInterface<UnusableFolder> {
  protected:
    // Every file under the test's folder with its bytes (a link by where it points).
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            const fs::path path = entry.path();
            files[path.string()] = fs::is_symlink(entry.symlink_status())
                                       ? "-> " + fs::read_symlink(path).string()
                                   : fs::is_regular_file(entry.symlink_status()) ? ReadBytes(path)
                                                                                 : "";
        }
        return files;
    }
};

// The store is refused with one reason, nothing under the folder changes, and the game's
// writes stay in memory so nothing the player does crashes.
TEST_P(UnusableFolderTest, IsRefusedWithItsReasonAndChangesNothing) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    Prefs::Open(data);
    Prefs::SetInt("volume", 7);
    Prefs::Close();
    WriteBytes(dir_ / "elsewhere.db", "someone else's file");
    GetParam().spoil(data);
    const auto before = Snapshot();

    LogCapture log;
    const std::string error = Prefs::Open(data);
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    EXPECT_THAT(log.lines(), testing::IsEmpty());
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    Prefs::SetInt("volume", 1);
    EXPECT_EQ(Prefs::GetInt("volume", -1), 1);
    Prefs::Close();
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolderTest,
    testing::Values(UnusableFolder{"FileInTheWay",
                                   [](const fs::path& data) {
                                       fs::remove_all(data);
                                       WriteBytes(data, "a file where the folder should be");
                                   },
                                   "cannot be created (Not a directory)"},
                    UnusableFolder{"NameTooLong",
                                   [](const fs::path& data) {
                                       fs::remove_all(data);
                                       fs::create_directory_symlink(fs::path(std::string(300, 'n')),
                                                                    data);
                                   },
                                   "cannot be created (File name too long)"},
                    UnusableFolder{"StoreIsADirectory",
                                   [](const fs::path& data) {
                                       fs::remove(data / "prefs.db");
                                       fs::create_directory(data / "prefs.db");
                                   },
                                   "prefs.db is a directory"},
                    UnusableFolder{
                        "SideFileIsADirectory",
                        [](const fs::path& data) { fs::create_directory(data / "prefs.db-shm"); },
                        "prefs.db-shm is a directory"},
                    UnusableFolder{"StoreIsALink",
                                   [](const fs::path& data) {
                                       fs::remove(data / "prefs.db");
                                       fs::create_symlink(data.parent_path() / "elsewhere.db",
                                                          data / "prefs.db");
                                   },
                                   "prefs.db is a symbolic link, which the game does not follow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ASecondCopyOnTheFolderIsRefusedUntilTheFirstEnds) {
    Prefs::Open(dir_);
    Prefs::SetInt("volume", 7);
    // The other copy is a child process that opens the same folder.
    ChildResult second = RunInChild([this] {
        const std::string error = Prefs::Open(dir_);
        Prefs::SetInt("volume", 1);
        return error;
    });
    EXPECT_EQ(second.report, "is in use by another copy of the game");
    EXPECT_EQ(Prefs::GetInt("volume", -1), 7);
    Prefs::Close();
    ChildResult third = RunInChild([this] {
        const std::string error = Prefs::Open(dir_);
        return error + "volume " + std::to_string(Prefs::GetInt("volume", -1));
    });
    EXPECT_EQ(third.report, "volume 7");
}

TEST_F(PrefsTest, ACopyThatWasKilledDoesNotKeepTheFolder) {
    ChildResult killed = RunInChild([this] {
        Prefs::Open(dir_);
        Prefs::SetInt("laps", 6);
        raise(SIGKILL);
        return std::string();
    });
    ASSERT_TRUE(WIFSIGNALED(killed.status));
    EXPECT_EQ(Prefs::Open(dir_), "");
    EXPECT_EQ(Prefs::GetInt("laps", 0), 6);
}

class FullDiskTest : public PrefsTest {
  protected:
    void SetUp() override {
        PrefsTest::SetUp();
        Prefs::Open(dir_);
        Prefs::SetInt("volume", 7);
        Prefs::SetInt("laps", 3);
        Prefs::Close();
    }

    // What the child saw: how many lines it logged about failed writes, then its values.
    static std::string Report(const LogCapture& log) {
        return "failure lines " + std::to_string(log.Containing("could not be saved").size()) +
               " of " + std::to_string(log.lines().size()) + ", volume " +
               std::to_string(Prefs::GetInt("volume", -1)) + ", music " +
               std::to_string(Prefs::GetInt("music", -1)) + ", laps " +
               std::to_string(Prefs::GetInt("laps", -1));
    }
};

TEST_F(FullDiskTest, FailedWritesAreReportedOnceAndKeptInMemory) {
    ChildResult child = RunInChild([this] {
        LogCapture log;
        Prefs::Open(dir_);
        FillTheDisk();
        Prefs::SetInt("volume", 2);
        Prefs::SetInt("music", 5);
        Prefs::SetInt("music", 6);
        std::string report = Report(log);
        Prefs::Close();
        return report;
    });
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    EXPECT_EQ(child.report, "failure lines 1 of 1, volume 2, music 6, laps 3");

    LogCapture log;
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("volume", -1), 7);
    EXPECT_EQ(Prefs::GetInt("laps", -1), 3);
    EXPECT_EQ(Prefs::GetInt("music", -1), -1);
    EXPECT_THAT(log.lines(), testing::IsEmpty());
    EXPECT_FALSE(fs::exists(File("prefs.db.broken-1")));
}

TEST_F(FullDiskTest, ValuesThatFailedAreSavedWithTheNextWriteThatWorks) {
    ChildResult child = RunInChild([this] {
        LogCapture log;
        Prefs::Open(dir_);
        FillTheDisk();
        Prefs::SetInt("volume", 2);
        FreeTheDisk();
        Prefs::SetInt("music", 5);
        std::string report = Report(log);
        raise(SIGKILL);
        return report;
    });
    ASSERT_TRUE(WIFSIGNALED(child.status));

    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("volume", -1), 2);
    EXPECT_EQ(Prefs::GetInt("music", -1), 5);
    EXPECT_EQ(Prefs::GetInt("laps", -1), 3);
}

TEST_F(FullDiskTest, OnlyTheWriteThatWorksIsAnnounced) {
    ChildResult child = RunInChild([this] {
        int committed = 0;
        Prefs::OnCommitted([&committed] { ++committed; });
        LogCapture log;
        Prefs::Open(dir_);
        FillTheDisk();
        Prefs::SetInt("volume", 2);
        const int whileFull = committed;
        FreeTheDisk();
        Prefs::SetInt("music", 5);
        std::string report = std::to_string(whileFull) + " then " + std::to_string(committed);
        Prefs::Close();
        return report;
    });
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    EXPECT_EQ(child.report, "0 then 1");
}

// A first run has no file to examine, yet it proves the folder keeps what is written as any
// other run does, before a level plays and its money is lost.
TEST_F(PrefsTest, AFirstRunInAFolderThatCannotBeWrittenIsRefused) {
    MakeReadOnly(dir_);
    AsOrdinaryUser([&] {
        EXPECT_THAT(Prefs::Open(dir_), HasSubstr("cannot keep settings in prefs.db"));
        Prefs::SetInt("money", 5);
        EXPECT_EQ(Prefs::GetInt("money", -1), 5);
        Prefs::Close();
    });
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefsTest, AFirstRunOnAFullDiskIsRefused) {
    ChildResult child = RunInChild([this] {
        FillTheDisk();
        return Prefs::Open(dir_);
    });
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    EXPECT_THAT(child.report, HasSubstr("cannot keep settings in prefs.db"));
}

// Root writes through a read-only folder: the body runs as an ordinary user. The last value
// written is only in the log (the writer was killed before folding it into the file), which a
// store that fell back to reading the file alone would show as the older value.
TEST_F(PrefsTest, AReadOnlyFolderIsRefusedRatherThanShowingAnOlderValue) {
    Prefs::Open(dir_);
    Prefs::SetInt("money", 700);
    Prefs::Close();
    ChildResult killed = RunInChild([this] {
        Prefs::Open(dir_);
        Prefs::SetInt("money", 9999);
        raise(SIGKILL);
        return std::string();
    });
    ASSERT_TRUE(WIFSIGNALED(killed.status));
    ASSERT_TRUE(fs::exists(File("prefs.db-wal")));
    MakeReadOnly(dir_);
    AsOrdinaryUser([&] {
        EXPECT_THAT(Prefs::Open(dir_), HasSubstr("cannot keep settings in prefs.db"));
        EXPECT_EQ(Prefs::GetInt("money", -1), -1);
        Prefs::Close();
    });
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Prefs::Open(dir_), "");
    EXPECT_EQ(Prefs::GetInt("money", -1), 9999);
}

}  // namespace
