/*
 * Shapes a tween's progress: Eased settles both ends first, then picks the curve for the values
 * between.
 */
#include "platform/tween/Ease.h"

namespace {

float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        // Shifts t to the middle of this arc: at t = 1.5 / 2.75 the square is zero and the value
        // dips to 0.75.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float OutBack(float t) {
    // The overshoot every tween tool uses by default: about 10 percent past the target.
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBounce:
            // OutBounce mirrored in time and value: t = 0.25 gives 1 - OutBounce(0.75).
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBack:
            return OutBack(t);
    }
    return t;
}
