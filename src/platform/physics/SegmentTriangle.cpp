/*
 * Finds the distance by first testing whether the segment crosses the triangle, then taking the
 * least of five candidates: each end against the triangle and the segment against each edge. The
 * candidates stay squared, so one square root at the end is enough.
 */
#include "platform/physics/SegmentTriangle.h"

#include <algorithm>

namespace {

btScalar Clamp01(btScalar x) {
    return std::min(std::max(x, btScalar(0)), btScalar(1));
}

// The point of triangle a-b-c nearest to p, found by the region of the triangle's corners and
// edges that p lies in.
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    // Both projections from this corner point away from the triangle, so the corner itself is
    // nearest; b and c get the same test below.
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a; one at or below zero puts p beyond the
    // opposite edge. With a (0, 0), b (4, 0), c (0, 4) and p (1, -2), d1 is 4, d3 is -12 and vc is
    // -128, so the answer lies 4 / 16 along ab, at (1, 0).
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The weights sum to the squared length of the triangle's normal, which is above zero because
    // the caller turns thin triangles away first.
    const btScalar inside = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * inside) + ac * (vc * inside);
}

// Squared distance between the segments p1-q1 and p2-q2.
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                         const btVector3& q2) {
    // A squared length: a segment up to 1e-6 long counts as a point, which keeps its length out of
    // the divisions below.
    constexpr btScalar kPoint = btScalar(1e-12);
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= kPoint && e <= kPoint) return r.length2();
    if (a <= kPoint) {
        t = Clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kPoint) {
            s = Clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and t follows from
            // it.
            s = denominator > 0 ? Clamp01((b * f - c * e) / denominator) : 0;
            t = (b * s + f) / e;
            // Once t is held to an end, s must be found again for that end. For (0, 0)-(4, 0) and
            // (3, 1)-(5, 3), s is 0.5 and t is -0.5; with t at 0, s becomes 0.75, and the squared
            // distance is 1 instead of 2.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

}  // namespace

btScalar SegmentTriangleDistance(const btVector3& p, const btVector3& q, const btVector3& a,
                                 const btVector3& b, const btVector3& c) {
    // Measured from the first corner, so that far from the origin the small differences that
    // decide keep their precision.
    const btVector3 origin = a;
    const btVector3 p0 = p - origin;
    const btVector3 q0 = q - origin;
    const btVector3 a0(0, 0, 0);
    const btVector3 b0 = b - origin;
    const btVector3 c0 = c - origin;
    const btVector3 normal = b0.cross(c0);
    const btScalar longest = std::max({b0.length2(), c0.length2(), (c0 - b0).length2()});
    // Both sides grow with the fourth power of size, so only the triangle's proportions count:
    // with a longest edge of 1, its height must exceed 1e-5. The negated comparison also rejects
    // NaN.
    if (!(normal.length2() > btScalar(1e-10) * longest * longest)) return -1;

    const btScalar sideP = normal.dot(p0);
    const btScalar sideQ = normal.dot(q0);
    // Equal sides mean the segment runs parallel to the plane or in it, where the division would
    // be by zero; the distances below settle that case.
    if (sideP != sideQ && ((sideP <= 0 && sideQ >= 0) || (sideP >= 0 && sideQ <= 0))) {
        const btVector3 x = p0 + (q0 - p0) * (sideP / (sideP - sideQ));
        if (b0.cross(x).dot(normal) >= 0 && (c0 - b0).cross(x - b0).dot(normal) >= 0 &&
            (a0 - c0).cross(x - c0).dot(normal) >= 0) {
            return 0;
        }
    }
    // Apart, the nearest points pair an end of the segment with the triangle, or the segment
    // with one of the triangle's edges.
    const btScalar nearest = std::min(
        {(p0 - NearestOnTriangle(p0, a0, b0, c0)).length2(),
         (q0 - NearestOnTriangle(q0, a0, b0, c0)).length2(), SegmentSegment2(p0, q0, a0, b0),
         SegmentSegment2(p0, q0, b0, c0), SegmentSegment2(p0, q0, c0, a0)});
    return btSqrt(nearest);
}
