#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <utility>

namespace {

// An unset variable and an empty one mean the same to the XDG rules.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    return std::filesystem::path(value);
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
    Chosen() = std::move(folder);
}

std::filesystem::path DataFolder::Get() {
    if (!Chosen().empty()) return Chosen();
    return Default();
}

// The default is worked out on every call so a changed environment (tests, a launcher) is seen.
std::filesystem::path DataFolder::Default() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    std::filesystem::path xdg = FromEnvironment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "carrera";
    std::filesystem::path home = FromEnvironment("HOME");
    if (!home.empty()) return home / ".local" / "share" / "carrera";
    // Without a home the data stays beside where the game was started rather than nowhere.
    return std::filesystem::path("carrera");
}

std::filesystem::path& DataFolder::Chosen() {
    static std::filesystem::path chosen;
    return chosen;
}
