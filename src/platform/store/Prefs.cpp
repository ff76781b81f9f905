#include "platform/store/Prefs.h"

#include "platform/store/PrefsStore.h"

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->Get(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Current()->Set(key, value);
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
