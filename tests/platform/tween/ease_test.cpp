/*
 * Checks the easing function on its own, without a game or tweens. A table of curves with known
 * points feeds the first two tests, which compare values along the way and at the ends; the third
 * samples the curves densely to find their extremes. A new curve added to the table is covered by
 * the first two tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/Ease.h"

namespace {

struct Point {
    float t;
    float expected;
};

struct Curve {
    Ease ease;
    const char* name;
    std::vector<Point> points;
};

// Reference values of Penner's equations, worked out by hand from their published form
// (bounce: n1 = 7.5625, d1 = 2.75; back: c1 = 1.70158, c3 = c1 + 1).
std::vector<Curve> Curves() {
    // The InBounce values mirror OutBounce, as 1 - OutBounce(1 - t): at 0.25 that is 1 -
    // 0.97265625 = 0.02734375.
    return {
        {Ease::Linear, "Linear", {{0.0f, 0.0f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {1.0f, 1.0f}}},
        {Ease::OutBounce,
         "OutBounce",
         {{0.0f, 0.0f},
          {0.25f, 0.47265625f},     // first arc
          {0.5f, 0.765625f},        // second bounce
          {0.75f, 0.97265625f},     // third bounce
          {0.9545454f, 0.984375f},  // the floor of the last, smallest bounce
          {1.0f, 1.0f}}},
        {Ease::InBounce,
         "InBounce",
         {{0.0f, 0.0f},
          {0.25f, 0.02734375f},
          {0.5f, 0.234375f},
          {0.75f, 0.52734375f},
          {1.0f, 1.0f}}},
        {Ease::OutBack,
         "OutBack",
         {{0.0f, 0.0f},
          {0.25f, 0.8174097f},
          {0.5f, 1.0876975f},  // past the target
          {0.75f, 1.0641366f},
          {1.0f, 1.0f}}},
    };
}

TEST(Ease, PennerCurvesAtKnownPoints) {
    for (const Curve& curve : Curves()) {
        for (const Point& point : curve.points) {
            // The tolerance leaves room for float rounding both in the curve and in the expected
            // literal.
            EXPECT_NEAR(Eased(curve.ease, point.t), point.expected, 2e-6f)
                << curve.name << " at " << point.t;
        }
    }
}

// Compared with EXPECT_EQ, not EXPECT_NEAR: a curve that only comes close to 1 at its end fails
// here.
TEST(Ease, EndsAreExactAndProgressOutsideIsClamped) {
    for (const Curve& curve : Curves()) {
        EXPECT_EQ(Eased(curve.ease, 0.0f), 0.0f) << curve.name;
        EXPECT_EQ(Eased(curve.ease, 1.0f), 1.0f) << curve.name;
        EXPECT_EQ(Eased(curve.ease, -0.5f), 0.0f) << curve.name;
        EXPECT_EQ(Eased(curve.ease, 1.5f), 1.0f) << curve.name;
    }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentAndBouncesStayWithinTheRange) {
    float peak = 0.0f;
    // The low starts at 1 and the high at 0, so that the samples have to move them.
    float bounceLow = 1.0f;
    float bounceHigh = 0.0f;
    // 1001 samples, both ends included; the peak near t = 0.58 falls on i = 580.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        peak = std::max(peak, Eased(Ease::OutBack, t));
        for (Ease bounce : {Ease::OutBounce, Ease::InBounce}) {
            bounceLow = std::min(bounceLow, Eased(bounce, t));
            bounceHigh = std::max(bounceHigh, Eased(bounce, t));
        }
    }
    // The usual overshoot constant 1.70158 peaks at 1.1 (at t = 0.58).
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    // Exact equality holds because the samples at t = 0 and t = 1 give exactly 0 and 1, and a
    // sample outside that range would move a bound past them.
    EXPECT_EQ(bounceLow, 0.0f);
    EXPECT_EQ(bounceHigh, 1.0f);
}

}  // namespace
