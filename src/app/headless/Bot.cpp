#include "app/headless/Bot.h"

#include <algorithm>
#include <cmath>

#include "app/headless/HeadlessRunner.h"

namespace {

using End = LevelSimulation::End;

constexpr int kMostSections = 40;
// The earliest lift after a press that the search tries.
constexpr double kEarliestLift = 0.05;
// How long a runner that stopped must stand unhurt to count as safe.
constexpr double kStandSafe = 5.0;
// Steps of the scan of presses: a coarse one, and one frame apart for the narrowest openings.
constexpr double kScanSteps[] = {0.1, HeadlessRunner::kFrame};
constexpr double kLongestWait = 6.0;
constexpr int kRefineSteps = 6;
// An opening this wide leaves margin enough either side of its middle: the scan stops there.
constexpr double kWideEnough = 1.0;
// At most this much earlier than the latest safe release: stopping further back only costs time.
constexpr double kReleaseRoom = 0.6;

TouchPlan With(const TouchPlan& plan, double release, double press) {
    TouchPlan next = plan;
    next.stretches.back().release = TouchPlan::Round(release);
    if (press >= 0.0) next.stretches.push_back({TouchPlan::Round(press), -1.0});
    return next;
}

}  // namespace

LevelSimulation::Result Bot::Try(const TouchPlan& plan, const LevelSimulation::Watch& watch) {
    const LevelSimulation::Result result = simulation_.Run(plan, watch);
    ++outcome_.trials;
    outcome_.gameSeconds += result.played;
    return result;
}

double Bot::LatestRelease(const TouchPlan& plan, double hitAt) {
    const double press = plan.stretches.back().press;
    const auto safe = [&](double release) {
        LevelSimulation::Watch watch;
        watch.hitsFrom = press;
        watch.seconds = release + kStandSafe;
        return Try(With(plan, release, -1.0), watch).end == End::TimeUp;
    };
    double low = press + kEarliestLift;
    double high = hitAt;
    if (!safe(low)) return -1.0;
    while (high - low > 0.01) {
        const double middle = (low + high) / 2.0;
        (safe(middle) ? low : high) = middle;
    }
    return TouchPlan::Round(low);
}

bool Bot::Passes(const TouchPlan& plan, double release, double press, double passAt) {
    LevelSimulation::Watch watch;
    watch.hitsFrom = plan.stretches.back().press;
    watch.passAt = passAt;
    watch.seconds = press + 30.0;
    const End end = Try(With(plan, release, press), watch).end;
    return end == End::Passed || end == End::Won;
}

bool Bot::Solve(TouchPlan& plan, const LevelSimulation::Result& hit, Section& section) {
    const double latest = LatestRelease(plan, hit.time);
    if (latest < 0.0) return false;
    const double press = plan.stretches.back().press;
    const double passAt = hit.along + kPastObstacle;
    const double room = std::min(kReleaseRoom, (latest - press) / 2.0);
    for (const double step : kScanSteps) {
        for (const double release : {latest - room, latest - room / 4.0, press + kEarliestLift}) {
            const double lift = TouchPlan::Round(std::max(release, press + kEarliestLift));
            if (Opening(plan, lift, step, passAt, section)) {
                section.along = hit.along;
                section.latestRelease = latest;
                LevelSimulation::Watch stand;
                stand.hitsFrom = INFINITY;
                stand.seconds = lift + 0.2;
                section.stopAlong = Try(With(plan, lift, -1.0), stand).along;
                plan = With(plan, lift, section.press);
                return true;
            }
        }
    }
    return false;
}

bool Bot::Opening(const TouchPlan& plan, double lift, double step, double passAt,
                  Section& section) {
    // The widest run of passing presses, scanned in steps.
    double bestLow = -1.0;
    double bestHigh = -1.0;
    double runLow = -1.0;
    for (double at = lift + step; at <= lift + kLongestWait + 1e-9; at += step) {
        const bool ok = Passes(plan, lift, at, passAt);
        if (ok && runLow < 0.0) runLow = at;
        if ((!ok || at + step > lift + kLongestWait + 1e-9) && runLow >= 0.0) {
            const double runHigh = ok ? at : at - step;
            if (runHigh - runLow > bestHigh - bestLow) {
                bestLow = runLow;
                bestHigh = runHigh;
            }
            runLow = -1.0;
            if (bestHigh - bestLow >= kWideEnough) break;
        }
    }
    if (bestLow < 0.0) return false;
    // Each edge to within a few milliseconds: between the last failing step and the first
    // passing one.
    double outLow = std::max(lift + 0.02, bestLow - step);
    double inLow = bestLow;
    double inHigh = bestHigh;
    double outHigh = bestHigh + step;
    for (int i = 0; i < kRefineSteps; ++i) {
        const double low = (outLow + inLow) / 2.0;
        (Passes(plan, lift, low, passAt) ? inLow : outLow) = low;
        const double high = (inHigh + outHigh) / 2.0;
        (Passes(plan, lift, high, passAt) ? inHigh : outHigh) = high;
    }
    const double middle = TouchPlan::Round((inLow + inHigh) / 2.0);
    if (!Passes(plan, lift, middle, passAt)) return false;
    section.release = lift;
    section.press = middle;
    section.earliestPress = inLow;
    section.latestPress = inHigh;
    return true;
}

TouchPlan Bot::KeepBefore(std::size_t index) {
    TouchPlan plan = outcome_.plan;
    plan.stretches.resize(index + 2);
    plan.stretches.back().release = -1.0;
    simulation_.KeepAt(plan, plan.stretches.back().press + kEarliestLift / 2.0);
    return plan;
}

Bot::Stretch Bot::StretchFrom(std::size_t index) {
    const Section& section = outcome_.sections.at(index);
    const TouchPlan plan = KeepBefore(index);
    // Reaching the next stop counts as through; a player stops a little short of it.
    const double passAt = index + 1 < outcome_.sections.size()
                              ? outcome_.sections[index + 1].stopAlong - kStopShort
                              : INFINITY;
    const double step = kScanSteps[1];
    const auto passes = [&](double at) { return Passes(plan, section.release, at, passAt); };
    // Every press that gets this far also gets past the section's own obstacle: the widest run
    // lies inside the section's window.
    Stretch stretch;
    bool found = false;
    double runLow = -1.0;
    const int steps = static_cast<int>((section.latestPress - section.earliestPress) / step);
    for (int i = 0; i <= steps + 1; ++i) {
        const double at = section.earliestPress + i * step;
        const bool ok = i <= steps && passes(at);
        if (ok && runLow < 0.0) runLow = at;
        if (ok || runLow < 0.0) continue;
        if (!found || at - step - runLow > stretch.latestPress - stretch.earliestPress) {
            stretch.earliestPress = runLow;
            stretch.latestPress = at - step;
            found = true;
        }
        runLow = -1.0;
    }
    if (!found) {
        // Not even the bot's own press: nothing to measure the stretch by.
        stretch.earliestPress = stretch.latestPress = section.press;
        return stretch;
    }
    bool closed = false;
    for (double at = stretch.latestPress + step; at <= section.release + kLongestWait + 1e-9;
         at += step) {
        const bool ok = passes(at);
        if (!ok) closed = true;
        if (ok && closed) {
            stretch.period = at - stretch.earliestPress;
            break;
        }
    }
    return stretch;
}

Bot::Outcome Bot::Play() {
    outcome_ = Outcome{};
    TouchPlan plan;
    plan.stretches = {{kGateTap, kGateLift}, {kFirstRun, -1.0}};
    for (int i = 0; i < kMostSections; ++i) {
        LevelSimulation::Watch watch;
        watch.hitsFrom = plan.stretches.back().press;
        // Every trial from here on changes the plan only after its open stretch began.
        simulation_.KeepAt(plan, watch.hitsFrom + kEarliestLift / 2.0);
        const LevelSimulation::Result result = Try(plan, watch);
        switch (result.end) {
            case End::Won:
                outcome_.won = true;
                // The finger comes off once the level is won, so the end screen's buttons
                // hear the next tap.
                plan.stretches.back().release = TouchPlan::Round(result.time + kEarliestLift);
                outcome_.plan = plan;
                outcome_.winAt = result.time;
                return outcome_;
            case End::Hit: {
                Section section;
                if (!Solve(plan, result, section)) {
                    outcome_.why = "no way past the obstacle " + std::to_string(result.along) +
                                   " units along, met at " + std::to_string(result.time) + " s";
                    outcome_.plan = plan;
                    return outcome_;
                }
                outcome_.sections.push_back(section);
                break;
            }
            case End::Lost:
                outcome_.why = "a rival wins at " + std::to_string(result.time) + " s";
                outcome_.plan = plan;
                return outcome_;
            case End::Passed:
            case End::TimeUp:
                outcome_.why = "the level does not end";
                outcome_.plan = plan;
                return outcome_;
            case End::Broken:
                outcome_.why = "the level has no runner or does not load";
                return outcome_;
        }
    }
    outcome_.why = "more than " + std::to_string(kMostSections) + " obstacles";
    outcome_.plan = plan;
    return outcome_;
}
