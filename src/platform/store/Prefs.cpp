/*
 * Keeps one current store behind the static calls and swaps it whole when a folder is opened or
 * closed. A postponed folder waits in Pending while reads get defaults from memory; the first
 * write opens it before storing its value.
 */
#include "platform/store/Prefs.h"

#include "platform/services/Debug.h"
#include "platform/store/PrefsStore.h"

#include <utility>

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->Get(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    OpenPending();
    // Set returns false for a store in memory or an unchanged value already saved, so the listener
    // stays silent then.
    if (Current()->Set(key, value) && Committed()) Committed()();
}

void Prefs::OnCommitted(std::function<void()> listener) {
    Committed() = std::move(listener);
}

std::function<void()>& Prefs::Committed() {
    static std::function<void()> committed;
    return committed;
}

std::string Prefs::Open(const std::filesystem::path& dataDir) {
    Pending().reset();
    // The old connection goes first so reopening the same folder never holds the file twice.
    Current().reset();
    std::string error;
    Current() = PrefsStore::Open(dataDir, error);
    // GetInt and SetInt use Current unchecked, so it must not stay null.
    if (Current() == nullptr) Current() = PrefsStore::InMemory();
    return error;
}

std::string Prefs::OpenWhenNeeded(const std::filesystem::path& dataDir) {
    if (PrefsStore::InFolder(dataDir)) return Open(dataDir);
    // Close clears Pending, so it must run before the new folder is set.
    Close();
    Pending() = dataDir;
    return {};
}

void Prefs::OpenPending() {
    if (!Pending()) return;
    // A copy, because Open resets Pending before it uses the folder.
    const std::filesystem::path folder = *Pending();
    // Nothing was written while the store waited (a write makes it), so nothing is dropped.
    if (std::string error = Open(folder); !error.empty()) {
        Debug::Log("data folder " + folder.string() + ": " + error +
                   "; settings are kept in memory only");
    }
}

void Prefs::Close() {
    Pending().reset();
    Current() = PrefsStore::InMemory();
}

std::optional<std::filesystem::path>& Prefs::Pending() {
    static std::optional<std::filesystem::path> pending;
    return pending;
}

std::unique_ptr<PrefsStore>& Prefs::Current() {
    static std::unique_ptr<PrefsStore> current = PrefsStore::InMemory();
    return current;
}
