#include <gtest/gtest.h>

#include <string>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/SegmentTriangle.h"

namespace {

// A right triangle on the ground (y = 0) with its right angle at the origin and 2 m legs along
// +x and +z; each case is tried again far from the origin, where float steps grow.
struct DistanceCase {
    const char* name;
    btVector3 p;
    btVector3 q;
    float expected;
};

const btVector3 kA(0, 0, 0);
const btVector3 kB(2, 0, 0);
const btVector3 kC(0, 0, 2);

const DistanceCase kDistances[] = {
    {"UprightAboveTheFace", {0.5f, 0.3f, 0.5f}, {0.5f, 2.0f, 0.5f}, 0.3f},
    {"UprightThroughTheFace", {0.5f, -0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, 0.0f},
    {"LyingAboveTheFace", {0.2f, 0.4f, 0.5f}, {1.0f, 0.4f, 0.5f}, 0.4f},
    {"UprightBesideTheLongEdge", {1.5f, 0.0f, 1.5f}, {1.5f, 1.0f, 1.5f}, 0.70710678f},
    {"UprightBehindACorner", {-0.3f, 0.4f, -0.4f}, {-0.3f, 2.0f, -0.4f}, 0.64031242f},
    {"CrossingAboveAnEdge", {1.0f, 0.5f, -1.0f}, {1.0f, 0.5f, 1.0f}, 0.5f},
    {"InThePlaneAcrossAnEdge", {1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.5f}, 0.0f},
    {"APointAboveAnEdge", {1.0f, 0.25f, -0.1f}, {1.0f, 0.25f, -0.1f}, 0.26925824f},
};

class SegmentToTriangle : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SegmentToTriangle, IsTheShortestDistance) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(SegmentTriangleDistance(c.p, c.q, kA, kB, kC), c.expected, 1e-5f);
    const btVector3 far(800.0f, 40.0f, -900.0f);
    EXPECT_NEAR(SegmentTriangleDistance(c.p + far, c.q + far, kA + far, kB + far, kC + far),
                c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Placements, SegmentToTriangle, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentTriangleSliver, CannotBeRuledOut) {
    EXPECT_LT(SegmentTriangleDistance({0, 1, 0}, {0, 2, 0}, kA, kB, btVector3(1, 0, 0)), 0.0f);
}

// A capsule (radius 0.4, 1.8 m tall) against a triangle of the track's margin, placed at the
// edge of touching: the gap the segment gives, less the radius and the margin, must be the one
// Bullet's distance query finds wherever the two are apart, since that query decides the touch.
struct EdgeCase {
    const char* name;
    // Where the capsule's lowest point is, and its tilt about x in degrees.
    btVector3 lowest;
    float tilt;
};

const EdgeCase kEdges[] = {
    {"FaceOnJustTouching", {0.5f, 0.0f, 0.5f}, 0.0f},
    {"FaceOnJustApart", {0.5f, 0.005f, 0.5f}, 0.0f},
    {"FaceOnAtTheReach", {0.5f, 0.04f, 0.5f}, 0.0f},
    {"FaceOnClearlyApart", {0.5f, 0.2f, 0.5f}, 0.0f},
    {"EdgeOnJustTouching", {1.0f, 0.0f, -0.18f}, 0.0f},
    {"EdgeOnJustApart", {1.0f, 0.0f, -0.195f}, 0.0f},
    {"EdgeOnBesideTheLongEdge", {1.3f, 0.0f, 1.3f}, 0.0f},
    {"CornerOnApart", {-0.35f, 0.05f, -0.35f}, 0.0f},
    {"TiltedOverTheFace", {0.6f, 0.02f, 0.6f}, 35.0f},
    {"LyingBesideAnEdge", {1.0f, 0.0f, -0.45f}, 90.0f},
};

class CapsuleAgainstTriangle : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CapsuleAgainstTriangle, GapAgreesWithBulletsQuery) {
    const EdgeCase& c = GetParam();
    constexpr float kRadius = 0.4f;
    constexpr float kHeight = 1.8f;
    constexpr float kMargin = 0.04f;
    const btQuaternion tilt(btVector3(1, 0, 0), btRadians(c.tilt));
    const btVector3 up = quatRotate(tilt, btVector3(0, 1, 0));
    // The lowest point of the turned capsule lies a radius below its lower end.
    const btVector3 lower = c.lowest + btVector3(0, kRadius, 0);
    const btVector3 upper = lower + up * (kHeight - 2 * kRadius);
    const btTransform pose(tilt, (lower + upper) * 0.5f);

    btCapsuleShape capsule(kRadius, kHeight - 2 * kRadius);
    btTriangleShape triangle(kA, kB, kC);
    triangle.setMargin(kMargin);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector query(&capsule, &triangle, &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = pose;
    input.m_transformB.setIdentity();
    btPointCollector found;
    query.getClosestPoints(input, found, nullptr);
    ASSERT_TRUE(found.m_hasResult);

    const float gap = SegmentTriangleDistance(lower, upper, kA, kB, kC) - kRadius - kMargin;
    if (found.m_distance > 0.0f) {
        EXPECT_NEAR(gap, found.m_distance, 1e-4f);
    } else {
        EXPECT_LE(gap, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, CapsuleAgainstTriangle, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
