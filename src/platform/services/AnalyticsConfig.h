#pragma once

#include <string_view>

enum class AnalyticsLogLevel { Error, Warning, Info, Debug, Verbose };

// What the analytics service is allowed to do in this build. Everything is off unless the
// builder turns it on, so a forgotten setting never reports more than the player expects.
class AnalyticsConfig {
  public:
    class Builder;

    bool CrashReporting() const { return crashReporting_; }
    bool Logging() const { return logging_; }
    AnalyticsLogLevel LogLevel() const { return logLevel_; }
    bool InAppMessaging() const { return inAppMessaging_; }

    // Lower-case, the way the level appears in the log and in the analytics record.
    static std::string_view LevelName(AnalyticsLogLevel level);

  private:
    bool crashReporting_ = false;
    bool logging_ = false;
    AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::Error;
    bool inAppMessaging_ = false;
};

class AnalyticsConfig::Builder {
  public:
    Builder& WithCrashReporting(bool on);
    Builder& WithLogging(bool on);
    Builder& WithLogLevel(AnalyticsLogLevel level);
    Builder& WithInAppMessaging(bool on);
    AnalyticsConfig Build() const { return config_; }

  private:
    AnalyticsConfig config_;
};
