#pragma once

#include <string>
#include <vector>

#include "platform/scene/EventRegistry.h"

// The game events raised during a test, as "Class.event" or "Class.event payload", through the
// same trace the headless timeline prints.
class EventLog {
  public:
    EventLog();
    ~EventLog();

    const std::vector<std::string>& raised() const { return raised_; }
    int Count(const std::string& event) const;
    // Frames at which the event was raised.
    std::vector<std::int64_t> Frames(const std::string& event) const;

  private:
    std::vector<std::string> raised_;
    std::vector<std::int64_t> frames_;
};
