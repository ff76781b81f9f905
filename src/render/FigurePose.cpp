#include "render/FigurePose.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>

void FigurePose::EaseToward(const FigurePose& to, float t) {
    // Every angle and length moves the same way (the offset aside), so they are eased as one row
    // of floats, a few at a time.
    constexpr std::size_t kFloats = sizeof(FigurePose) / sizeof(float);
    static_assert(std::is_trivially_copyable_v<FigurePose>);
    std::array<float, kFloats> from;
    std::array<float, kFloats> toward;
    std::memcpy(from.data(), this, sizeof from);
    std::memcpy(toward.data(), &to, sizeof toward);
    for (std::size_t i = 0; i < kFloats; ++i)
        from[i] = from[i] + (toward[i] - from[i]) * t;
    const glm::vec3 eased = glm::mix(offset, to.offset, t);
    std::memcpy(static_cast<void*>(this), from.data(), sizeof from);
    offset = eased;
    spin = to.spin;
}
