#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "render/MeshData.h"

class Track;

// A point of a track every short step along it: where the surface is and which way is along,
// across (to the right of the way of increasing percent) and up from it.
struct TrackSample {
    glm::vec3 point{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, -1.0f};
    glm::vec3 side{1.0f, 0.0f, 0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

// The meshes drawn for a track, built from its spline. A plain track is a slab: its running
// surface (tag 0; u across 0..1, v metres along), sides and ends (tag 1) and underside (tag 2).
// A track whose id contains "tobogan" or "slide" is a water slide: a trough whose inner face is
// tag 0, the rest tag 1; its floor is the track's surface, walls rise on both sides.
class TrackMeshBuilder {
  public:
    static constexpr float kSpacing = 0.5f;

    static bool IsSlide(const Track& track);
    static std::vector<TrackSample> Samples(const Track& track, float spacing = kSpacing);
    static MeshData Slab(const std::vector<TrackSample>& samples, float width);
    static MeshData Trough(const std::vector<TrackSample>& samples, float width);
};
