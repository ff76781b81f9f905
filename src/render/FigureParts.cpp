/*
 * Counts up from 1, so no dressing gets the default 0.
 */
#include "render/FigureParts.h"

#include <atomic>

std::uint64_t FigureParts::NextMaking() {
    static std::atomic<std::uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}
