#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/GlMesh.h"
#include "render/TrackMeshBuilder.h"

class GlProgram;
class Track;
class TrackSystem;

// The level's tracks on the GPU, built once per track and kept while the level keeps it.
class TrackDrawer {
  public:
    struct Built {
        const Track* track = nullptr;
        std::string id;
        std::vector<glm::vec3> points;
        float width = 0.0f;
        bool slide = false;
        // A lane laid on a wider track (where rivals run) is ground, but not drawn again.
        bool lane = false;
        std::vector<TrackSample> samples;
        std::unique_ptr<GlMesh> mesh;
    };

    // Builds what is new and drops what the level no longer has.
    void Sync(const TrackSystem& tracks);
    void Draw(GlProgram& program, RenderStats& stats) const;
    const std::vector<Built>& built() const { return built_; }
    // Changes whenever built() does.
    std::uint64_t generation() const { return generation_; }

  private:
    static Built Build(const Track& track);
    static bool LiesOn(const Built& lane, const Built& wider);

    std::vector<Built> built_;
    std::uint64_t generation_ = 0;
};
