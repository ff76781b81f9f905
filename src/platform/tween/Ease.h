#pragma once

#include <cstdint>

// How a tween's progress is shaped in time: Robert Penner's curves, which the motion of our
// obstacles, popups and bubbles was tuned with.
enum class Ease : std::uint8_t { Linear, OutBounce, InBounce, OutBack };

// The eased value of progress t in [0, 1]. The ends are exact (0 and 1), so a tween lands on
// its target whatever the curve's rounding; OutBack overshoots 1 on the way.
float Eased(Ease ease, float t);
