/*
 * Checks the geometry of a Track on its own, without a game or frames. The tests build tracks
 * straight from points and compare Length(), PointAt() and TangentAt() with values worked out by
 * hand or with CurveDistance, which measures the curve through PointAt alone. The property the
 * others lean on is that equal steps in percent cover equal lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TrackKit.h"

namespace {

TEST(TrackShape, PassesThroughEveryPointItWasGiven) {
    const Track track("curve", CurvedPoints());
    std::vector<glm::vec3> samples;
    // On this curve of some 60 units, neighbouring samples lie about 0.003 apart, so one falls
    // within roughly 0.0016 of any point the curve meets, inside the 0.002 allowed below.
    for (int i = 0; i <= 20000; ++i)
        samples.push_back(track.PointAt(i / 20000.0));
    for (const glm::vec3& point : CurvedPoints()) {
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec3& sample : samples)
            nearest = std::min(nearest, glm::length(sample - point));
        EXPECT_LT(nearest, 2e-3f) << point.x << " " << point.y << " " << point.z;
    }
}

struct Span {
    double from;
    double to;
};

class PercentSpans : public ::testing::TestWithParam<Span> {};

// The fault this guards against: percent read as the spline's parameter, so that a stretch
// between close points would take as long as one between far points.
TEST_P(PercentSpans, CoverTheirShareOfTheLength) {
    const Track track("curve", CurvedPoints());
    const Span span = GetParam();
    const double expected = (span.to - span.from) * track.Length();
    EXPECT_NEAR(CurveDistance(track, span.from, span.to), expected, 1e-6 * track.Length());
}

// The first two points are about 1.4 units apart and the last two about 24. Short spans near the
// start and long ones further on would show an uneven pace that the whole length hides.
INSTANTIATE_TEST_SUITE_P(Curved, PercentSpans,
                         ::testing::Values(Span{0.0, 1.0}, Span{0.0, 0.02}, Span{0.02, 0.1},
                                           Span{0.1, 0.35}, Span{0.35, 0.36}, Span{0.5, 0.9},
                                           Span{0.97, 1.0}));

TEST(TrackShape, LengthIsMeasuredAlongTheCurveNotBetweenThePoints) {
    // Five points on a quarter circle of radius 10: the straight lines between them are 0.06
    // shorter than the curve that bends through them.
    std::vector<glm::vec3> points;
    double between = 0.0;
    for (int i = 0; i <= 4; ++i) {
        const float angle = glm::radians(22.5f * i);
        points.emplace_back(10.0f * std::cos(angle), 0.0f, -10.0f * std::sin(angle));
        if (i > 0) between += glm::length(points[i] - points[i - 1]);
    }
    const Track track("arc", points);
    // Chords fall slightly short of a curve, so this takes 20000 steps rather than the default
    // 4000 to suit the tight tolerance.
    EXPECT_NEAR(track.Length(), CurveDistance(track, 0.0, 1.0, 20000), 1e-5);
    EXPECT_GT(track.Length(), between + 0.03);
}

struct EndCase {
    double percent;
    glm::vec3 expected;
};

// Percents outside 0 to 1 are clamped: -0.5 gives the first point and 1.5 the last.
class TrackEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(TrackEnds, AreTheFirstAndLastPointsAndHoldBeyond) {
    const Track track("curve", CurvedPoints());
    ExpectNear(track.PointAt(GetParam().percent), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Curved, TrackEnds,
                         ::testing::Values(EndCase{0.0, {0, 0, 0}}, EndCase{-0.5, {0, 0, 0}},
                                           EndCase{1.0, {-20, 0, -27}},
                                           EndCase{1.5, {-20, 0, -27}}));

TEST(TrackShape, TangentIsAUnitVectorTowardIncreasingPercent) {
    const Track track("curve", CurvedPoints());
    for (double p : {0.0, 0.01, 0.2, 0.43, 0.5, 0.77, 0.99, 1.0}) {
        const glm::vec3 tangent = track.TangentAt(p);
        // The direction is estimated from two points close by on either side. At 0 and 1 one side
        // is cut off, which still leaves a short chord to normalize.
        const double a = std::max(0.0, p - 1e-4), b = std::min(1.0, p + 1e-4);
        const glm::vec3 along = glm::normalize(track.PointAt(b) - track.PointAt(a));
        EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-5f) << p;
        EXPECT_GT(glm::dot(tangent, along), 0.9995f) << p;
    }
}

// The offset (0, 3, -4) has length 5, so a quarter of the way adds (0, 0.75, -1) and the tangent
// is (0, 0.6, -0.8).
TEST(TrackShape, TwoPointsMakeAStraightLine) {
    const Track track("line", {{1, 0, 0}, {1, 3, -4}});
    EXPECT_NEAR(track.Length(), 5.0, 1e-9);
    ExpectNear(track.PointAt(0.25), {1.0f, 0.75f, -1.0f});
    ExpectNear(track.TangentAt(0.6), {0.0f, 0.6f, -0.8f});
}

TEST(TrackShape, RepeatedPointsChangeNothing) {
    const Track clean("a", {{0, 0, 0}, {5, 0, 0}, {5, 0, -5}});
    const Track repeated("b", {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, -5}});
    EXPECT_DOUBLE_EQ(repeated.Length(), clean.Length());
    ExpectNear(repeated.PointAt(0.6), clean.PointAt(0.6));

    // Track accepts points that are all the same, though the level loader refuses them. The length
    // is 0, yet the tangent must still be a unit vector and not the result of a division by zero.
    const Track single("c", {{2, 1, 0}, {2, 1, 0}});
    EXPECT_EQ(single.Length(), 0.0);
    ExpectNear(single.PointAt(0.5), {2, 1, 0});
    EXPECT_NEAR(glm::length(single.TangentAt(0.5)), 1.0f, 1e-6f);
}

}  // namespace
