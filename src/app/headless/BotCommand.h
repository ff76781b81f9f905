#pragma once

#include <iosfwd>

#include "app/headless/RunOptions.h"

// `carrera --bot`: runs the bot on each level asked for, prints what it found (each obstacle's
// times, the trials, the game and wall time) and, with `--write-input`, saves the winning plan.
class BotCommand {
  public:
    explicit BotCommand(std::ostream& out) : out_(out) {}

    // 0 when every level was won (and the plan saved), 1 otherwise.
    int Run(const RunOptions& options);

  private:
    std::ostream& out_;
};
