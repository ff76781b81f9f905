/*
 * Decides, frame by frame, whether a simulated finger is down. Before the first run Finger makes
 * the same fixed tap for every kind; from then on it follows the rule of the chosen kind. The
 * rules keep state between calls, so sights must come in time order. The section and stretch lists
 * are held by reference and must outlive the player.
 */
#include "app/headless/SimulatedPlayer.h"

#include <cmath>

namespace {

constexpr double kReaction = 0.25;
constexpr double kReactionNoise = 0.1;
// The couple is down this long before it stands at its checkpoint.
constexpr double kDown = 2.0;

}  // namespace

SimulatedPlayer::SimulatedPlayer(Kind kind, std::uint64_t seed,
                                 const std::vector<Bot::Section>& sections,
                                 const std::vector<Bot::Stretch>& stretches)
    : kind_(kind),
      draws_(seed),
      sections_(sections),
      stretches_(stretches),
      pressAt_(Bot::kFirstRun) {}

double SimulatedPlayer::Reaction() {
    return kReaction +
           std::uniform_real_distribution<double>(-kReactionNoise, kReactionNoise)(draws_);
}

bool SimulatedPlayer::Finger(const LevelSimulation::Sight& sight) {
    if (sight.time < Bot::kFirstRun)
        return sight.time >= Bot::kGateTap && sight.time < Bot::kGateLift;
    switch (kind_) {
        case Kind::Represser:
            return Represser(sight);
        case Kind::Careful:
            return Careful(sight);
        case Kind::Holder:
            break;
    }
    return true;
}

// The first press comes as the run starts; a fall lifts the finger and puts the next press 2.2 to
// 3.5 s later.
bool SimulatedPlayer::Represser(const LevelSimulation::Sight& sight) {
    if (sight.knockedDown) {
        pressAt_ = sight.time + kDown + std::uniform_real_distribution<double>(0.2, 1.5)(draws_);
        held_ = false;
    }
    if (!held_ && sight.time >= pressAt_) held_ = true;
    return held_;
}

// A passed opening is moved on by whole periods: first at 10, period 3, stopped at 14.5 gives
// ceil(4.5 / 3) = 2 periods, so 16. Without a period a passed opening costs only the reaction.
double SimulatedPlayer::GoTime(double stopped) {
    double opening = stretches_[next_].earliestPress;
    const double period = stretches_[next_].period;
    if (period > 0.0 && opening < stopped)
        opening += std::ceil((stopped - opening) / period) * period;
    return std::max(opening, stopped) + Reaction();
}

bool SimulatedPlayer::Careful(const LevelSimulation::Sight& sight) {
    if (sight.knockedDown) {
        // Back on its feet at a checkpoint: the obstacles from there on are met again.
        held_ = false;
        standing_ = false;
        going_ = false;
        pressAt_ = sight.time + kDown + Reaction();
        return false;
    }
    // Neither held nor standing is the state at the start and after a fall. The section is looked
    // up from the current place, since a checkpoint can lie behind sections already passed.
    if (!held_ && !standing_) {
        if (sight.time < pressAt_) return false;
        held_ = true;
        next_ = 0;
        while (next_ < sections_.size() && sections_[next_].stopAlong < sight.along - 0.5)
            ++next_;
    }
    if (next_ >= sections_.size()) return held_;
    const Bot::Section& section = sections_[next_];
    // While going_ is set the stop of this section is done with; without it the finger would lift
    // again before the obstacle is behind.
    if (held_ && going_ && sight.along >= section.along + Bot::kPastObstacle) {
        ++next_;
        going_ = false;
    } else if (held_ && !going_ && sight.along >= section.stopAlong - Bot::kStopShort) {
        held_ = false;
        standing_ = true;
        pressAt_ = GoTime(sight.time);
    } else if (standing_ && sight.time >= pressAt_) {
        standing_ = false;
        held_ = true;
        going_ = true;
    }
    return held_;
}
