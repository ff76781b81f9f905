#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/TouchEvent.h"

// A scripted finger for headless runs and tests. One change per line:
//   TIME press X Y      (X, Y in the 1080x1920 frame from the bottom-left; default the centre)
//   TIME release [X Y]
// Blank lines and lines starting with '#' are skipped; times never go back.
class ScriptedInput {
  public:
    // A script of a whole level is a few kilobytes; far more is a wrong file.
    static constexpr std::uintmax_t kMaxBytes = 16 * 1024 * 1024;

    // Empty text on success; otherwise "file:line: what".
    std::string Load(const std::string& path);
    std::string Parse(const std::string& text, const std::string& name);

    const std::vector<TouchEvent>& events() const { return events_; }

  private:
    std::vector<TouchEvent> events_;
};
