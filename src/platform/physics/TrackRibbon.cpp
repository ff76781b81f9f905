/*
 * Samples the spline at even steps of its percent, sets a left and a right edge point at each
 * sample, and joins each pair to the one before with two triangles. A track without length gives
 * an empty list.
 */
#include "platform/physics/TrackRibbon.h"

#include <algorithm>
#include <cmath>

#include "platform/track/Track.h"

namespace {

// Level across the track: the ribbon banks only where the spline itself does. A stretch that
// runs straight up keeps the side it had just before.
glm::vec3 Side(const glm::vec3& tangent, const glm::vec3& previous) {
    const glm::vec3 side = glm::cross(tangent, glm::vec3(0.0f, 1.0f, 0.0f));
    const float length = glm::length(side);
    return length > 1e-4f ? side / length : previous;
}

}  // namespace

std::vector<glm::vec3> TrackRibbon(const Track& track, float spacing) {
    std::vector<glm::vec3> triangles;
    if (track.Length() <= 0.0) return triangles;
    // Rounded up so that pieces stay within the spacing: length 10.2 at 0.5 gives 21. The floor of
    // 0.01 keeps a zero or negative spacing out of the division.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(track.Length() / std::max(spacing, 0.01f))));
    const float half = track.width() * 0.5f;
    glm::vec3 side(1.0f, 0.0f, 0.0f);
    glm::vec3 lastLeft(0.0f);
    glm::vec3 lastRight(0.0f);
    triangles.reserve(static_cast<std::size_t>(pieces) * 6);
    for (int i = 0; i <= pieces; ++i) {
        const double percent = static_cast<double>(i) / pieces;
        const glm::vec3 point = track.PointAt(percent);
        // The last side is fed back in for vertical stretches; a track that starts vertical uses
        // the x axis.
        side = Side(track.TangentAt(percent), side);
        const glm::vec3 left = point - side * half;
        const glm::vec3 right = point + side * half;
        if (i > 0) {
            triangles.insert(triangles.end(), {lastLeft, lastRight, right, lastLeft, right, left});
        }
        lastLeft = left;
        lastRight = right;
    }
    return triangles;
}
