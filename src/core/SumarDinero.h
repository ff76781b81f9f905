#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Money sums stop at the largest amount an int holds: a rich player's total must never wrap
// round to a negative number.
inline int SumarDinero(int total, int valor) {
    const std::int64_t suma = static_cast<std::int64_t>(total) + valor;
    return static_cast<int>(std::clamp<std::int64_t>(suma, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
