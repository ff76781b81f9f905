#include "platform/store/PrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/Debug.h"

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// The side files SQLite keeps next to a database in write-ahead-log mode.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};
constexpr int kMaxAsideCopies = 9999;
constexpr int kBusyTimeoutMs = 1000;

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

std::string SystemError(sqlite3* db) {
    int error = db == nullptr ? 0 : sqlite3_system_errno(db);
    if (error == 0) return {};
    return std::string(" (") + std::strerror(error) + ")";
}

std::string SqliteReason(int rc, sqlite3* db) {
    const char* message = db == nullptr ? sqlite3_errstr(rc) : sqlite3_errmsg(db);
    return std::string(message) + SystemError(db);
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

int PrepareStatement(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Runs a statement of fixed text and hands back the first column of its first row.
struct FirstRow {
    int rc;
    std::string text;
};

FirstRow QueryText(sqlite3* db, const char* sql) {
    Statement statement;
    int rc = PrepareStatement(db, sql, statement);
    if (rc != SQLITE_OK) return {rc, {}};
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return {SQLITE_OK, {}};
    if (rc != SQLITE_ROW) return {rc, {}};
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return {SQLITE_OK, text == nullptr ? std::string() : reinterpret_cast<const char*>(text)};
}

// SQLite's integrity report spans lines; the log takes one, so only the start of it is kept.
std::string OneLine(const std::string& text) {
    constexpr std::size_t kMaxLength = 160;
    std::string line;
    for (char c : text) {
        bool control = static_cast<unsigned char>(c) < 0x20;
        if (control && (line.empty() || line.back() == ' ')) continue;
        line += control ? ' ' : c;
        if (line.size() >= kMaxLength) break;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct Column {
    std::string name;
    std::string type;
    int primaryKey;
};

int ReadPrefsColumns(sqlite3* db, std::vector<Column>& columns) {
    Statement statement;
    int rc = PrepareStatement(
        db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", statement);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(statement.get(), column);
            return value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
        };
        columns.push_back({text(0), text(1), sqlite3_column_int(statement.get(), 2)});
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasPrefsShape(const std::vector<Column>& columns) {
    return columns.size() == 2 && SameWord(columns[0].name, "key") &&
           SameWord(columns[0].type, "TEXT") && columns[0].primaryKey == 1 &&
           SameWord(columns[1].name, "value") && SameWord(columns[1].type, "INTEGER") &&
           columns[1].primaryKey == 0;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        std::filesystem::path candidate = WithSuffix(file, ".broken-" + std::to_string(n));
        std::error_code error;
        // symlink_status so that even a dangling link counts as taken: nothing is overwritten.
        bool taken = std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
        for (const char* suffix : kSideSuffixes) {
            taken = taken || std::filesystem::exists(std::filesystem::symlink_status(
                                 WithSuffix(candidate, suffix), error));
        }
        if (!taken) return candidate;
    }
    return {};
}

// Moves the file and its side files under one free name. Only the game touches its data
// folder, so looking for a free name and then renaming cannot race with another writer.
struct Moved {
    std::filesystem::path aside;
    std::string error;
};

Moved MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = FreeAsideName(file);
    if (aside.empty()) return {{}, "too many damaged copies are already kept"};
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return {{}, error.message()};
    for (const char* suffix : kSideSuffixes) {
        std::filesystem::path side = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, error))) continue;
        // A log left behind would be replayed into the fresh store, so failing here fails all.
        std::filesystem::rename(side, WithSuffix(aside, suffix), error);
        if (error) return {aside, error.message()};
    }
    return {aside, {}};
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& folder,
                                             std::string& error) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(folder / kFileName));
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot be created (" + made.message() + ")";
        return nullptr;
    }
    error = store->lock_.Take(folder);
    if (error.empty()) error = store->OpenFile();
    if (!error.empty()) return nullptr;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore({}));
}

bool PrefsStore::InFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) return true;
    for (const char* suffix : kSideSuffixes) {
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(file, suffix), error))) {
            return true;
        }
    }
    return false;
}

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

PrefsStore::~PrefsStore() {
    Disconnect();
}

int PrefsStore::Get(std::string_view key, int defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool PrefsStore::Set(std::string_view key, int value) {
    auto found = values_.find(key);
    // Settings screens write every frame; an unchanged value costs no disk write.
    if (found != values_.end() && found->second == value && !unsaved_.contains(key)) return false;
    auto [entry, inserted] = values_.insert_or_assign(std::string(key), value);
    if (db_ == nullptr) return false;
    unsaved_.insert(entry->first);
    return SaveUnsaved();
}

// SQLite would follow a link, or create one side file before failing on the other; what stands
// in the way is named here instead, before anything is written.
std::string PrefsStore::CheckFileKinds() const {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = WithSuffix(file_, suffix);
        const std::string name = file.filename().string();
        std::error_code error;
        const auto status = std::filesystem::symlink_status(file, error);
        if (std::filesystem::is_symlink(status)) {
            return name + " is a symbolic link, which the game does not follow";
        }
        if (std::filesystem::is_directory(status)) return name + " is a directory";
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return name + " is not a regular file";
        }
    }
    return {};
}

std::string PrefsStore::OpenFile() {
    if (std::string problem = CheckFileKinds(); !problem.empty()) return problem;
    const std::string name = file_.filename().string();
    Outcome outcome = Connect();
    if (outcome.state == FileState::Damaged) return ReplaceDamaged(outcome.reason);
    if (outcome.state == FileState::Unreachable) {
        Disconnect();
        return "cannot keep settings in " + name + " (" + outcome.reason + ")";
    }
    return {};
}

PrefsStore::Outcome PrefsStore::Connect() {
    // A store this makes holds nothing to examine or to load: a first run asks nothing more of
    // SQLite than to set it up and prove it writes.
    const bool made = !InFolder(file_.parent_path());
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return {FileState::Unreachable, SqliteReason(rc, db_)};
    if (sqlite3_db_readonly(db_, "main") == 1) return {FileState::Unreachable, "read-only file"};
    // The folder lock keeps other copies of the game out; a tool reading the file meanwhile only
    // makes a write wait briefly.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a log into it: a damaged file
    // is kept aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Outcome outcome = made ? Outcome{FileState::Ready, {}} : Examine();
    if (outcome.state == FileState::Ready) outcome = Configure();
    if (outcome.state == FileState::Ready) outcome = ProveWritable(made);
    if (outcome.state != FileState::Ready) return outcome;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!made) LoadValues();
    return outcome;
}

PrefsStore::Outcome PrefsStore::Failure(int rc) const {
    return {IsDamage(rc) ? FileState::Damaged : FileState::Unreachable, SqliteReason(rc, db_)};
}

// Only reads: a file that turns out not to be ours leaves exactly as it came.
PrefsStore::Outcome PrefsStore::Examine() {
    // quick_check reads the header and every page, so garbage and cut files show up here.
    FirstRow check = QueryText(db_, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return Failure(check.rc);
    if (check.text != "ok") return {FileState::Damaged, "integrity check: " + OneLine(check.text)};
    std::vector<Column> columns;
    if (int rc = ReadPrefsColumns(db_, columns); rc != SQLITE_OK) return Failure(rc);
    if (!columns.empty() && !HasPrefsShape(columns)) {
        return {FileState::Damaged, "its prefs table has the wrong columns"};
    }
    if (columns.empty()) {
        // An empty file is a first run; a database full of something else is not ours.
        FirstRow tables =
            QueryText(db_, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
        if (tables.rc != SQLITE_OK) return Failure(tables.rc);
        if (tables.text != "0") return {FileState::Damaged, "it holds no settings table"};
    }
    return {FileState::Ready, {}};
}

PrefsStore::Outcome PrefsStore::Configure() {
    FirstRow mode = QueryText(db_, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) return Failure(mode.rc);
    if (mode.text != "wal") return {FileState::Unreachable, "cannot use write-ahead logging"};
    // FULL syncs the log on every commit: a write the game made survives a power cut.
    if (FirstRow sync = QueryText(db_, "PRAGMA synchronous=FULL"); sync.rc != SQLITE_OK) {
        return Failure(sync.rc);
    }
    FirstRow table = QueryText(
        db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (table.rc != SQLITE_OK) return Failure(table.rc);
    int rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
    return {FileState::Ready, {}};
}

// A folder that only looks writable (a read-only mount, a side file that is a directory, a
// size limit) would otherwise let a whole level play and then lose its money: one real commit
// at start shows it works. Writing the version number back as it is changes no value.
PrefsStore::Outcome PrefsStore::ProveWritable(bool made) {
    // A store made just now is at version 0.
    FirstRow version = made ? FirstRow{SQLITE_OK, "0"} : QueryText(db_, "PRAGMA user_version");
    if (version.rc != SQLITE_OK) return Failure(version.rc);
    const std::string same = "BEGIN IMMEDIATE; PRAGMA user_version = " +
                             (version.text.empty() ? std::string("0") : version.text) + "; COMMIT";
    errno = 0;
    int rc = sqlite3_exec(db_, same.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {FileState::Ready, {}};
    const int systemError = errno;
    Outcome failure = Failure(rc);
    // SQLite keeps no system error for failed writes; errno still holds why.
    const int primary = rc & 0xff;
    if ((primary == SQLITE_IOERR || primary == SQLITE_FULL) && systemError != 0 &&
        sqlite3_system_errno(db_) == 0) {
        failure.reason += std::string(" (") + std::strerror(systemError) + ")";
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return {FileState::Unreachable, failure.reason};
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string PrefsStore::ReplaceDamaged(const std::string& reason) {
    Disconnect();
    const std::string name = file_.filename().string();
    Moved moved = MoveAside(file_);
    if (!moved.error.empty()) {
        return name + " is damaged (" + reason + ") and could not be kept aside (" + moved.error +
               ")";
    }
    Debug::Log("settings file " + file_.string() + " is damaged (" + reason + "); kept it as " +
               moved.aside.string() + " and the game starts on default settings");
    Outcome fresh = Connect();
    if (fresh.state == FileState::Ready) return {};
    Disconnect();
    return "cannot create " + name + " (" + fresh.reason + ")";
}

void PrefsStore::LoadValues() {
    Statement statement;
    if (PrepareStatement(db_, "SELECT key, value FROM prefs", statement) != SQLITE_OK) return;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        // A value edited by hand into text or out of range is treated as never written.
        if (sqlite3_column_type(statement.get(), 1) != SQLITE_INTEGER) continue;
        sqlite3_int64 value = sqlite3_column_int64(statement.get(), 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            continue;
        const auto* key = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
        int length = sqlite3_column_bytes(statement.get(), 0);
        values_.insert_or_assign(std::string(key == nullptr ? "" : key, length),
                                 static_cast<int>(value));
    }
}

bool PrefsStore::SaveUnsaved() {
    while (!unsaved_.empty()) {
        const std::string& key = *unsaved_.begin();
        WriteResult result = Persist(key, values_.at(key));
        if (result.rc != SQLITE_OK) {
            ReportWriteFailure(result);
            return false;
        }
        unsaved_.erase(unsaved_.begin());
    }
    return true;
}

PrefsStore::WriteResult PrefsStore::Persist(const std::string& key, int value) {
    sqlite3_reset(upsert_);
    // c_str, never a null pointer: SQLite would store a null pointer as NULL, not as "".
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    errno = 0;
    int rc = sqlite3_step(upsert_);
    // SQLite keeps no system error for failed writes; errno still holds why the write failed.
    int systemError = errno;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return {rc == SQLITE_DONE ? SQLITE_OK : rc, systemError};
}

// Once per store: a full disk would otherwise fill the log with one line per write.
void PrefsStore::ReportWriteFailure(const WriteResult& result) {
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    int primary = result.rc & 0xff;
    bool fromSystem =
        (primary == SQLITE_IOERR || primary == SQLITE_FULL) && result.systemError != 0;
    std::string why = sqlite3_errstr(result.rc);
    if (fromSystem) why += std::string(": ") + std::strerror(result.systemError);
    Debug::Log("settings could not be saved to " + file_.string() + " (" + why +
               "); the game goes on with the changed settings and saves them with the next change "
               "that can be written");
}
