#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Debug.h"

// Collects the game's log lines for the life of a test.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::string> Containing(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    Debug::Sink previous_;
};
