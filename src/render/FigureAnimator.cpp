#include "render/FigureAnimator.h"

#include <cmath>
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/services/Fnv1a.h"

FigureAnimator::Figure& FigureAnimator::Advance(const GameObject& figure, MotionChoice choice,
                                                double time, float dt) {
    auto found = states_.find(&figure);
    if (found == states_.end()) found = states_.emplace(&figure, State{}).first;
    const bool fresh = found->second.life.expired();
    State& state = found->second;
    if (fresh) {
        state = State{};
        state.life = figure.Life();
        // From the name and the order figures appear in, so a run replays the same way.
        const std::uint64_t hash = Fnv1a(figure.name);
        const double phase = static_cast<double>(hash % 997) / 997.0 + 0.37 * figuresSeen_++;
        state.lead = std::fmod(phase, 1.0) * 1.7;
    }
    const FigurePose target = FigureMotions::Pose(choice, time + state.lead);
    FigurePose& pose = state.figure.pose;
    if (fresh) {
        pose = target;
    } else {
        pose.EaseToward(target, Ease(FigureMotions::EaseRate(choice.motion), dt));
    }
    state.seen = true;
    return state.figure;
}

float FigureAnimator::Ease(float rate, float dt) {
    // Every figure of a frame, and most frames, ease at the same rate over the same step.
    if (rate != easedRate_ || dt != easedStep_) {
        easedRate_ = rate;
        easedStep_ = dt;
        eased_ = 1.0f - std::exp(-rate * std::max(dt, 0.0f));
    }
    return eased_;
}

void FigureAnimator::Sweep() {
    for (auto it = states_.begin(); it != states_.end();) {
        if (!it->second.seen || it->second.life.expired()) {
            it = states_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}
