#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "render/TrackMeshBuilder.h"

// Finds the ground under a point: the running surface of a track, or a level plane lying
// flat (a floor, the water, the mud). Blob shadows and figures lying down rest on it.
class GroundProbe {
  public:
    void Clear();
    // A track's running surface, as sampled for drawing; the samples must outlive the probe's use.
    void AddTrack(const std::vector<TrackSample>& samples, float width);
    // A flat plane of the level, as drawn: its world matrix and its size along X and Z.
    void AddFloor(const glm::mat4& model, const glm::vec2& size);

    // The height of the highest ground no higher than a little above `point`, if there is any
    // under it.
    std::optional<float> Below(const glm::vec3& point) const;

  private:
    struct Floor {
        glm::mat4 model;
        glm::mat4 inverse;
        glm::vec2 half;
    };

    struct Surface {
        const std::vector<TrackSample>* samples;
        float width;
    };

    std::vector<Surface> tracks_;
    std::vector<Floor> floors_;
};
