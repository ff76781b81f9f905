/*
 * Turns the stretches of a plan into touches, as events in memory or as script text; both leave
 * out a release below zero.
 */
#include "app/headless/TouchPlan.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Stamp(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

}  // namespace

double TouchPlan::Round(double seconds) {
    // Rounds to the nearest millisecond: 1.23456 becomes 1.235.
    return std::round(seconds * 1000.0) / 1000.0;
}

std::vector<TouchEvent> TouchPlan::Events() const {
    std::vector<TouchEvent> events;
    for (const Stretch& stretch : stretches) {
        events.push_back({stretch.press, true});
        if (stretch.release >= 0.0) events.push_back({stretch.release, false});
    }
    return events;
}

// Only the first line gets the '#', so the comment must not contain a line break.
std::string TouchPlan::Script(const std::string& comment) const {
    std::string text = "# " + comment + "\n";
    for (const Stretch& stretch : stretches) {
        text += Stamp(stretch.press) + " press 540 960\n";
        if (stretch.release >= 0.0) text += Stamp(stretch.release) + " release\n";
    }
    return text;
}
