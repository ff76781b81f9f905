#pragma once

#include <vector>

#include <glm/glm.hpp>

class Track;

// The running surface of a track as triangles (three corners each, counter-clockwise seen from
// above): a ribbon as wide as the track, level across, through the spline, in pieces no longer
// than `spacing`.
std::vector<glm::vec3> TrackRibbon(const Track& track, float spacing = 0.5f);
