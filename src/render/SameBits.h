#pragma once

#include <cstring>

// Whether two values hold the same bits: what is kept from a frame is reused only for inputs
// that are exactly what they were, never merely close (nor a NaN that equals nothing).
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
