#pragma once

#include <cstdint>

// What a looping tween does at the end of a cycle. Restart jumps back to the values taken when
// the tween first started (a clamp loop); Yoyo plays the leg backwards, so one Yoyo cycle is
// there and back.
enum class LoopType : std::uint8_t { Restart, Yoyo };
