#pragma once

#include <cstdint>

// Game time, written by the engine at the start of every frame and of every fixed step.
class Time {
  public:
    // Frame number x dt while dt stays the same (never a running sum).
    static inline double time = 0.0;
    // The frame's dt; 0.02 inside fixed steps.
    static inline float deltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline std::int64_t frameCount = 0;
};
