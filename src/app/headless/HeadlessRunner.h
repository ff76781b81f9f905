#pragma once

#include <iosfwd>

#include "app/headless/RunOptions.h"

// `carrera --headless`: the game on fixed 1/60 s frames with scripted input, printing a
// timeline of game events and log lines, each stamped with its game time.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(std::ostream& out) : out_(out) {}

    // The process exit code: 0, or 1 when a scene or the input could not be loaded.
    int Run(const RunOptions& options);

  private:
    std::ostream& out_;
};
