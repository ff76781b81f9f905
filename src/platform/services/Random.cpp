/*
 * Draws repeatable integers and floats from one shared state. Both ranges advance it through Next,
 * so the order of draws decides what each caller gets.
 */
#include "platform/services/Random.h"

namespace {

// xoshiro256** state, filled from the seed by splitmix64.
std::uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// SplitMix moves the seed on at each call, so the four words differ and even seed 0 cannot give an
// all-zero state, which would make Next return 0 forever.
void Random::InitState(std::uint64_t seed) {
    for (auto& word : state)
        word = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    // No draw is made here, so an empty range leaves the sequence unmoved.
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 6 the limit is UINT64_MAX - 3, a multiple of 6, so the top four values are drawn
    // again.
    std::uint64_t r = Next();
    while (r >= limit)
        r = Next();
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    const double unit = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}
