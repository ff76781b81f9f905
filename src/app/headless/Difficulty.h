#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/headless/RunOptions.h"

// `carrera --difficulty`: for each level (the eight races when none is named) its length (the
// bot's clean win), the obstacles on the course, the bot's window at each one it had to stop
// for (how much later the finger could be lifted, how much earlier or later it could be
// pressed, and the presses from that stop that carry the runner on to the next one), when the
// first rival finishes while the player stands still, and how often three simulated players
// win over 100 seeds. Printed as a Markdown table, then the windows.
class Difficulty {
  public:
    struct Row {
        int level = 0;
        bool won = false;
        double length = 0.0;
        int obstacles = 0;
        // The narrowest window of presses from a stop on to the next, seconds; zero when no stop
        // was needed.
        double narrowest = 0.0;
        // The latest first rival's finish over the seeds tried, below zero when none finishes.
        double rivalStandingStill = -1.0;
        int represser = 0;
        int careful = 0;
        int holder = 0;
        int seeds = 0;
        std::string windows;
    };

    Difficulty(std::ostream& out, int seeds) : out_(out), seeds_(seeds) {}

    int Run(const RunOptions& options);
    Row Measure(int level) const;
    static std::string Table(const std::vector<Row>& rows);

  private:
    std::ostream& out_;
    int seeds_;
};
