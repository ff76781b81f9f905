#include "platform/services/Analytics.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/services/BackgroundWork.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"
#include "platform/services/Fnv1a.h"

namespace {

constexpr const char* kFileName = "analytics.json";
// Salted so that the fingerprint of a key cannot be looked up in a table of plain FNV hashes.
constexpr std::string_view kFingerprintSalt = "carrera.analytics.key.v1:";

// What a background write needs: everything but the key itself.
struct StartRecord {
    AnalyticsConfig config;
    std::size_t keyLength;
    std::string keyFingerprint;
    std::filesystem::path folder;
};

std::string Fingerprint(std::string_view key) {
    std::uint64_t hash = Fnv1a(key, Fnv1a(kFingerprintSalt));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return hex;
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

std::string StartedLine(const AnalyticsConfig& config) {
    return std::string("analytics started: crash reporting ") + OnOff(config.CrashReporting()) +
           ", logging " + OnOff(config.Logging()) + ", log level " +
           std::string(AnalyticsConfig::LevelName(config.LogLevel())) + ", in-app messaging " +
           OnOff(config.InAppMessaging());
}

// A missing or unreadable record counts from zero: it is only ever ours, nothing else is lost.
std::int64_t PreviousStarts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object()) return 0;
    auto starts = record.find("starts");
    if (starts == record.end() || !starts->is_number_integer()) return 0;
    std::int64_t count = starts->get<std::int64_t>();
    return count < 0 ? 0 : count;
}

std::string RecordText(const StartRecord& record, std::int64_t starts) {
    nlohmann::json json = {
        {"crash_reporting", record.config.CrashReporting()},
        {"logging", record.config.Logging()},
        {"log_level", std::string(AnalyticsConfig::LevelName(record.config.LogLevel()))},
        {"in_app_messaging", record.config.InAppMessaging()},
        {"starts", starts},
        {"key", {{"length", record.keyLength}, {"fingerprint", record.keyFingerprint}}},
    };
    return json.dump(2) + "\n";
}

std::string Failure(const std::filesystem::path& file, const std::string& why) {
    return "analytics: could not record this start in " + file.string() + " (" + why +
           "); the game goes on without it";
}

// Written beside the record and renamed over it, so a kill mid-write never leaves half a file.
// The temporary file is made afresh under a name no one else has, so neither another program nor
// a leftover of a killed run can spoil the write.
std::string WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::string name = file.string() + ".tmp-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return std::strerror(errno);
    const std::filesystem::path temporary = name;
    std::FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        const int openError = errno;
        close(fd);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return std::strerror(openError);
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    int writeError = errno;
    bool closed = std::fclose(out) == 0;
    int closeError = errno;
    std::error_code error;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return std::strerror(!written ? writeError : closeError);
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return {};
    std::string why = error.message();
    std::filesystem::remove(temporary, error);
    return why;
}

std::string WriteRecord(const StartRecord& record) {
    std::filesystem::path file = record.folder / kFileName;
    std::error_code error;
    std::filesystem::create_directories(record.folder, error);
    if (error) return Failure(file, error.message());
    std::string why = WriteFile(file, RecordText(record, PreviousStarts(file) + 1));
    return why.empty() ? std::string() : Failure(file, why);
}

}  // namespace

void Analytics::Start(const AnalyticsConfig& config, std::string_view apiKey) {
    LogMessages();
    Debug::Log(StartedLine(config));
    StartRecord record{config, apiKey.size(), Fingerprint(apiKey), DataFolder::Get()};
    Work().Post([record] { return WriteRecord(record); });
}

void Analytics::Flush() {
    Work().Wait();
    LogMessages();
}

// A function-local static: destroyed at exit, which finishes pending writes and joins the thread.
BackgroundWork& Analytics::Work() {
    static BackgroundWork work;
    return work;
}

void Analytics::LogMessages() {
    for (const std::string& message : Work().TakeMessages())
        Debug::Log(message);
}
