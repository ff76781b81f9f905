/*
 * Gives log levels their text names and fills a config step by step, each With method setting one
 * field and returning the same builder so that calls chain.
 */
#include "platform/services/AnalyticsConfig.h"

std::string_view AnalyticsConfig::LevelName(AnalyticsLogLevel level) {
    switch (level) {
        case AnalyticsLogLevel::Error:
            return "error";
        case AnalyticsLogLevel::Warning:
            return "warning";
        case AnalyticsLogLevel::Info:
            return "info";
        case AnalyticsLogLevel::Debug:
            return "debug";
        case AnalyticsLogLevel::Verbose:
            return "verbose";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn about a level missing above.
    return "unknown";
}

AnalyticsConfig::Builder& AnalyticsConfig::Builder::WithCrashReporting(bool on) {
    config_.crashReporting_ = on;
    return *this;
}

AnalyticsConfig::Builder& AnalyticsConfig::Builder::WithLogging(bool on) {
    config_.logging_ = on;
    return *this;
}

AnalyticsConfig::Builder& AnalyticsConfig::Builder::WithLogLevel(AnalyticsLogLevel level) {
    config_.logLevel_ = level;
    return *this;
}

AnalyticsConfig::Builder& AnalyticsConfig::Builder::WithInAppMessaging(bool on) {
    config_.inAppMessaging_ = on;
    return *this;
}
