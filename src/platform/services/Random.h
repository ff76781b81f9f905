#pragma once

#include <cstdint>

// The game's one source of chance. Seeded (by --seed, fixed in tests) so a run with the same seed
// and input repeats exactly; the draws are our own arithmetic so every standard library agrees.
class Random {
  public:
    static void InitState(std::uint64_t seed);

    // a..b-1; returns a when the range is empty.
    static int Range(int a, int b);
    // a..b, both included.
    static float Range(float a, float b);

  private:
    static std::uint64_t Next();
};
