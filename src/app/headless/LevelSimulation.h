#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "app/headless/TouchPlan.h"

class Animator;
class Engine;
class PathFollower;

// Plays one level headless from a plan, in a game with settings in memory only (so every trial
// starts from the same stored values and none reaches the player's data folder), and stops as
// soon as what the caller watches for is decided. A game can be kept at a point of a plan:
// trials of plans that agree up to there then run in a copy of the process forked from it, so
// the course before it is not played again (where there is no fork, each trial replays the
// plan from the start, which gives the same result).
class LevelSimulation {
  public:
    enum class End { Won, Lost, Hit, Passed, TimeUp, Broken };

    // What ends a trial early besides a win or a lost race.
    struct Watch {
        // Knock-downs before this time do not count.
        double hitsFrom = 0.0;
        // The trial is passed once the runner is this far along its track, in units from its
        // start; infinite: never.
        double passAt = std::numeric_limits<double>::infinity();
        double seconds = 150.0;
    };

    struct Result {
        End end = End::TimeUp;
        double time = 0.0;
        // How far the runner had come along its track, in units, when the trial ended.
        double along = 0.0;
        // Game seconds simulated for this trial.
        double played = 0.0;
    };

    // What a player sees before each frame: the time, how far the runner has come and
    // whether it was knocked down in the last frame.
    struct Sight {
        double time = 0.0;
        double along = 0.0;
        bool knockedDown = false;
    };
    // Whether the finger is on the screen for the next frame.
    using Finger = std::function<bool(const Sight&)>;

    // `file`, when given, is played as scene `level` in place of the build's own (a fixture).
    LevelSimulation(int level, std::uint64_t seed, std::filesystem::path file = {});
    ~LevelSimulation();
    LevelSimulation(const LevelSimulation&) = delete;
    LevelSimulation& operator=(const LevelSimulation&) = delete;

    // Plays `plan` up to (not including) the first frame at or after `at`, and keeps the game
    // there for the next trials; the plan's later changes are left to them.
    void KeepAt(const TouchPlan& plan, double at);
    // `plan` must agree with the kept one before the kept point.
    Result Run(const TouchPlan& plan, const Watch& watch);
    // A player deciding frame by frame, from a fresh game; knock-downs do not end it.
    Result Play(const Finger& finger, double seconds);

  private:
    struct Game;

    bool Start(Game& game);
    static void Queue(Game& game, const TouchPlan& plan, double from, double to);
    static Result Continue(Game& game, const Watch& watch, const Finger& finger = nullptr);
    Result Fresh(const TouchPlan& plan, const Watch& watch, const Finger& finger = nullptr);
    Result Forked(const TouchPlan& plan, const Watch& watch);

    int level_;
    std::uint64_t seed_;
    std::filesystem::path file_;
    std::unique_ptr<Game> kept_;
    Game* current_ = nullptr;
    std::function<void(std::string_view)> previousLog_;
    double keptAt_ = 0.0;
};
