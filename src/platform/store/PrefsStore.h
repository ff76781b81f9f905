#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The player's integer settings, kept in <folder>/prefs.db. Every write is committed at once so a
// crash or a kill loses nothing the player already changed. Whatever goes wrong with the file,
// the store carries on from memory: the game never stops over its settings.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates the store. A damaged file is kept aside and replaced by a fresh one; when
    // nothing can be written the store lives in memory only. Either way one log line says so.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
    // A store that never touches the disk, for runs and tools that never open one.
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int Get(std::string_view key, int defaultValue) const;
    // True when the value was committed to the file just now.
    bool Set(std::string_view key, int value);

  private:
    // A damaged file is replaced; one that cannot be reached (permissions, a full disk) is left
    // exactly as it is.
    enum class FileState { Ready, Damaged, Unreachable };
    struct Outcome {
        FileState state;
        std::string reason;
    };
    struct WriteResult {
        int rc;
        int systemError;
    };

    explicit PrefsStore(std::filesystem::path file);

    void OpenFile();
    Outcome Connect();
    Outcome Examine();
    Outcome Configure();
    Outcome Failure(int rc) const;
    void Disconnect();
    void ReplaceDamaged(const std::string& reason);
    void KeepInMemory(const std::string& why);
    void LoadReadOnly();
    bool TryLoad(const char* name, int flags);
    void LoadValues();

    bool SaveUnsaved();
    WriteResult Persist(const std::string& key, int value);
    void ReportWriteFailure(const WriteResult& result);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int, std::less<>> values_;
    // Keys whose latest value is only in memory because a write failed; retried with the next
    // write so a disk that frees up catches up.
    std::set<std::string, std::less<>> unsaved_;
    bool writeFailureReported_ = false;
};
