#pragma once

#include <string_view>

#include "platform/services/AnalyticsConfig.h"

class BackgroundWork;

// The game's local analytics: each start is recorded in analytics.json in the data folder,
// with the settings it ran with. The application key is reduced to its length and a salted
// fingerprint on the calling thread; the key itself never reaches a file or the log.
class Analytics {
  public:
    // Logs one line with the settings and returns at once; the record is written in the
    // background. A failed write is logged by the next Start or Flush and never stops the game.
    static void Start(const AnalyticsConfig& config, std::string_view apiKey);
    // Waits for records still being written (tests, shutdown) and logs what went wrong.
    static void Flush();

  private:
    static BackgroundWork& Work();
    static void LogMessages();
};
