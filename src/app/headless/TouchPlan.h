#pragma once

#include <string>
#include <vector>

#include "platform/input/TouchEvent.h"

// A finger that runs in stretches: each press is held until its release, the last one to the
// end of the level (no release). Times are in game seconds, kept to the millisecond, the
// precision of an input script, so a plan plays the same from memory and from its file.
struct TouchPlan {
    struct Stretch {
        double press = 0.0;
        // Below zero: held to the end.
        double release = -1.0;
    };
    std::vector<Stretch> stretches;

    static double Round(double seconds);
    std::vector<TouchEvent> Events() const;
    // In the scripted-input format, with a comment line on top.
    std::string Script(const std::string& comment) const;
};
