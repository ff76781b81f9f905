#include "platform/track/CatmullRomSegment.h"

#include <cmath>

CatmullRomSegment::CatmullRomSegment(const glm::dvec3& p0, const glm::dvec3& p1,
                                     const glm::dvec3& p2, const glm::dvec3& p3) {
    // Centripetal knots: each step of the knot is the square root of the distance it spans.
    const double t01 = std::sqrt(glm::length(p1 - p0));
    const double t12 = std::sqrt(glm::length(p2 - p1));
    const double t23 = std::sqrt(glm::length(p3 - p2));
    // The spline's tangents at p1 and p2, on the scale of this segment's own parameter; the
    // segment is then the cubic Hermite curve between them.
    const glm::dvec3 m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
    const glm::dvec3 m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
    c0_ = p1;
    c1_ = m1;
    c2_ = 3.0 * (p2 - p1) - 2.0 * m1 - m2;
    c3_ = 2.0 * (p1 - p2) + m1 + m2;
}

CatmullRomSegment::Sample CatmullRomSegment::At(double s) const {
    return {c0_ + s * (c1_ + s * (c2_ + s * c3_)), c1_ + s * (2.0 * c2_ + s * 3.0 * c3_)};
}
