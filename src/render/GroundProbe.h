#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "render/TrackMeshBuilder.h"

// Finds the ground under a point: the running surface of a track, or a level plane lying
// flat (a floor, the water, the mud). Blob shadows and figures lying down rest on it.
//
// Every shape asks once a frame, and most of them stand still: a frame whose ground is the
// last one's answers a question asked in the same place, in the same turn, from memory. The
// rest is found through bounds over runs of track samples, which pass over the stretches of
// track that cannot lie under the point.
class GroundProbe {
  public:
    // Forgets the tracks.
    void ClearTracks();
    // A track's running surface, as sampled for drawing; the samples must outlive the probe's use
    // and stay as they are while it keeps them.
    void AddTrack(const std::vector<TrackSample>& samples, float width);
    // Starts a frame: the floors of the last one go.
    void BeginFrame();
    // A flat plane of the level, as drawn: its world matrix and its size along X and Z.
    void AddFloor(const glm::mat4& model, const glm::vec2& size);

    // The height of the highest ground no higher than a little above `point`, if there is any
    // under it.
    std::optional<float> Below(const glm::vec3& point);

  private:
    struct Floor {
        glm::mat4 model;
        glm::mat4 inverse;
        glm::vec2 half;
    };

    // A run of samples [begin, end) and what bounds the points they can lie under. Leaves have no
    // children; a parent's runs are its two children's.
    struct Node {
        std::uint32_t begin;
        std::uint32_t end;
        std::int32_t left = -1;
        std::int32_t right = -1;
        // Where the samples lie across the ground (x, z).
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
        // Every point under a sample is within reach + slant x its height off the sample.
        float reach = 0.0f;
        float slant = 0.0f;
        float lowest = 0.0f;
        float highest = 0.0f;
        // The lowest the ground found on these samples can be.
        float floor = 0.0f;
        // Something in the run that no bound holds for (a track straight up, a broken sample).
        bool open = false;
    };

    struct Surface {
        const std::vector<TrackSample>* samples;
        float half;
        std::int32_t root;
    };

    struct Asked {
        glm::vec3 point;
        std::optional<float> ground;
    };

    std::int32_t Bound(Surface& surface, std::uint32_t begin, std::uint32_t end);
    bool Misses(const Node& node, const glm::vec3& point) const;
    void Search(const Surface& surface, const glm::vec3& point, float limit,
                std::optional<float>& best) const;
    std::optional<float> Find(const glm::vec3& point) const;

    std::vector<Surface> tracks_;
    std::vector<Node> nodes_;
    std::vector<Floor> floors_;
    std::vector<Floor> lastFloors_;
    std::vector<Asked> asked_;
    std::vector<Asked> before_;
    bool tracksChanged_ = true;
    bool recall_ = false;
    bool floorsChecked_ = false;
};
