#pragma once

#include <cstddef>
#include <iosfwd>

#include "app/headless/RunOptions.h"

class Engine;

// `carrera --headless`: the game on fixed 1/60 s frames with scripted input, printing a
// timeline of game events and log lines, each stamped with its game time. A list of levels is
// played one after another in this process, each in a fresh game exactly as a run of that level
// alone would play it.
class HeadlessRunner {
  public:
    // The frame of every run that no display paces: headless, simulated and offscreen.
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessRunner(std::ostream& out) : out_(out) {}

    // The process exit code: 0, or 2 when a scene or an input script could not be loaded.
    int Run(const RunOptions& options);

  private:
    // What was still alive in a level's scene when it ended.
    struct SceneCounts {
        std::size_t objects = 0;
        std::size_t components = 0;
        std::size_t tweens = 0;
        std::size_t timers = 0;
    };

    // False when the level's scene could not be loaded (the reason is in the timeline).
    bool PlayLevel(const RunOptions& options, const LevelPlay& play, SceneCounts& counts);
    void PrintRound(int round, const SceneCounts& counts);
    static SceneCounts Count(Engine& engine);

    std::ostream& out_;
    // Game time at which the level being played ends; negative until its end is known.
    double endAt_ = -1.0;
};
