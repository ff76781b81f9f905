#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/headless/Bot.h"
#include "app/headless/LevelSimulation.h"

// The players the difficulty figures are measured with, each deciding frame by frame from what
// it sees, with its own random draws from the seed:
// - Represser: holds on, and presses again 0.2 to 1.5 s after the couple is back on its feet
//   from each fall;
// - Careful: stops where the bot stopped short of each obstacle and goes when the way to the
//   next stop opens, after a reaction of 0.25 s give or take 0.1 s (and after each fall once
//   the couple is back on its feet);
// - Holder: only holds.
class SimulatedPlayer {
  public:
    enum class Kind { Represser, Careful, Holder };

    // `sections` and the `stretches` from each of their stops are what the bot found on the
    // level; only the careful player reads them.
    SimulatedPlayer(Kind kind, std::uint64_t seed, const std::vector<Bot::Section>& sections,
                    const std::vector<Bot::Stretch>& stretches);

    bool Finger(const LevelSimulation::Sight& sight);

  private:
    bool Represser(const LevelSimulation::Sight& sight);
    bool Careful(const LevelSimulation::Sight& sight);
    double Reaction();
    // When the careful player goes from section `next_`, having stopped at `stopped`.
    double GoTime(double stopped);

    Kind kind_;
    std::mt19937_64 draws_;
    const std::vector<Bot::Section>& sections_;
    const std::vector<Bot::Stretch>& stretches_;
    bool held_ = false;
    double pressAt_ = 0.0;
    std::size_t next_ = 0;
    bool going_ = false;
    bool standing_ = false;
};
