#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/FolderLock.h"

struct sqlite3;
struct sqlite3_stmt;

// The player's integer settings, kept in <folder>/prefs.db. Every write is committed at once so a
// crash or a kill loses nothing the player already changed. A folder that cannot keep them is
// refused when the store opens; a write that fails later (a full disk) keeps the value in memory
// and is retried with the next one. One copy of the game holds the folder at a time, so the
// values read once at open stay the committed ones.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates the store and proves it can write. A damaged file is kept aside and
    // replaced by a fresh one, with one log line. None, with why in `error` (what is wrong with
    // the folder, without its name), when the folder is in use or cannot keep settings.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder,
                                            std::string& error);
    // A store that never touches the disk, for runs and tools that never open one.
    static std::unique_ptr<PrefsStore> InMemory();
    // Whether the folder holds any file of a store (the store itself or its side files).
    static bool InFolder(const std::filesystem::path& folder);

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

    // Empty text when the store is open for writing.
    std::string OpenFile();
    std::string CheckFileKinds() const;
    Outcome Connect();
    Outcome Examine();
    Outcome Configure();
    Outcome ProveWritable(bool made);
    Outcome Failure(int rc) const;
    void Disconnect();
    std::string ReplaceDamaged(const std::string& reason);
    void LoadValues();

    bool SaveUnsaved();
    WriteResult Persist(const std::string& key, int value);
    void ReportWriteFailure(const WriteResult& result);

    std::filesystem::path file_;
    FolderLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int, std::less<>> values_;
    // Keys whose latest value is only in memory because a write failed; retried with the next
    // write so a disk that frees up catches up.
    std::set<std::string, std::less<>> unsaved_;
    bool writeFailureReported_ = false;
};
