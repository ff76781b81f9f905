#pragma once

#include <glm/glm.hpp>

// One piece of a centripetal Catmull-Rom spline: it runs from p1 to p2, shaped by the points on
// either side. The centripetal knots keep it from looping or overshooting where the level's
// points are unevenly spaced, which a runner on the ribbon would feel as a kink.
class CatmullRomSegment {
  public:
    struct Sample {
        glm::dvec3 point;
        // d(point)/ds.
        glm::dvec3 derivative;
    };

    // Consecutive points must differ.
    CatmullRomSegment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                      const glm::dvec3& p3);

    // s runs 0..1 from p1 to p2.
    Sample At(double s) const;

  private:
    // point(s) = c0 + c1 s + c2 s^2 + c3 s^3.
    glm::dvec3 c0_, c1_, c2_, c3_;
};
