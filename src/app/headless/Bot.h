#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/headless/LevelSimulation.h"
#include "app/headless/TouchPlan.h"

// `carrera --bot`: wins a level by searching, not by a script. It holds on until the runner is
// knocked down, then finds how late the finger may be lifted before that obstacle (the runner
// standing there is safe) and every moment of pressing again that gets it past, and takes the
// middle of the widest such moment, so the plan keeps its margins. The game is deterministic, so
// a trial only has to play the plan; the simulation runs the trials of one stretch from a copy of
// the game at its start (see LevelSimulation), and no trial can leak into the next.
class Bot {
  public:
    // The opening every plan starts with, as a player would: a tap that starts the race at either
    // gate, then the first run. Past an obstacle means this many units beyond where it knocked
    // the runner down (a rotor's bar reaches about this far along the course).
    static constexpr double kGateTap = 0.3;
    static constexpr double kGateLift = 0.4;
    static constexpr double kFirstRun = 1.0;
    static constexpr double kPastObstacle = 6.0;
    // How far short of a stop a player lifts the finger, in units.
    static constexpr double kStopShort = 0.05;

    // One obstacle met: where the runner stood, and the times found around it.
    struct Section {
        double along = 0.0;
        double release = 0.0;
        // Where the runner stands once the finger is lifted there.
        double stopAlong = 0.0;
        // The latest lift that still stops the runner safely before it.
        double latestRelease = 0.0;
        double press = 0.0;
        // The moments of pressing again that get past it, around `press`.
        double earliestPress = 0.0;
        double latestPress = 0.0;
    };

    struct Outcome {
        bool won = false;
        std::string why;
        TouchPlan plan;
        std::vector<Section> sections;
        int trials = 0;
        double gameSeconds = 0.0;
        // When the winning plan wins.
        double winAt = 0.0;
    };

    Bot(int level, std::uint64_t seed) : simulation_(level, seed) {}

    // The moments of pressing at a stop that carry the runner untouched to the next stop (or to
    // the win), and how long after the first of them the next such moments begin (the cycle as
    // the standing runner sees it; zero when none comes within the longest wait the search
    // tries).
    struct Stretch {
        double earliestPress = 0.0;
        double latestPress = 0.0;
        double period = 0.0;
    };

    Outcome Play();
    // After a win, for section `index`. A section's own window only has to get past the obstacle
    // that knocked the bot down; a player who stops where the bot stopped and goes early in that
    // window may still meet the next obstacle at a moment the bot never tried (three hammers in
    // step, the bot stopping before the first only): this is what such a player has to hit.
    Stretch StretchFrom(std::size_t index);

  private:
    LevelSimulation::Result Try(const TouchPlan& plan, const LevelSimulation::Watch& watch);
    // Ends the plan's open stretch before the obstacle hit at `hit` and presses again past it.
    bool Solve(TouchPlan& plan, const LevelSimulation::Result& hit, Section& section);
    // The latest release of the open stretch after which the runner stands safe; below zero
    // when even an immediate one does not.
    double LatestRelease(const TouchPlan& plan, double hitAt);
    // The widest run of presses after lifting at `lift` that get the runner past `passAt`,
    // scanned `step` apart; its middle is the section's press.
    bool Opening(const TouchPlan& plan, double lift, double step, double passAt, Section& section);
    bool Passes(const TouchPlan& plan, double release, double press, double passAt);
    // The plan up to section `index`'s open stretch, kept for the trials that follow.
    TouchPlan KeepBefore(std::size_t index);

    LevelSimulation simulation_;
    Outcome outcome_;
};
