#include "platform/store/Prefs.h"

#include "platform/store/PrefsStore.h"

#include <utility>

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->Get(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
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
    // The old connection goes first so reopening the same folder never holds the file twice.
    Current().reset();
    std::string error;
    Current() = PrefsStore::Open(dataDir, error);
    if (Current() == nullptr) Current() = PrefsStore::InMemory();
    return error;
}

void Prefs::Close() {
    Current() = PrefsStore::InMemory();
}

std::unique_ptr<PrefsStore>& Prefs::Current() {
    static std::unique_ptr<PrefsStore> current = PrefsStore::InMemory();
    return current;
}
