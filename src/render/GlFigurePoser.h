#pragma once

#include <cstddef>

#include "render/FigureParts.h"
#include "render/GlMesh.h"
#include "render/RenderStats.h"

// Turns figure parts into shape instances on the GPU: each part is one point of the figure pose
// program, whose outputs transform feedback writes into a mesh's instances, so that each part is
// posed once rather than at every vertex of its primitive.
class GlFigurePoser {
  public:
    GlFigurePoser() = default;
    ~GlFigurePoser();
    GlFigurePoser(const GlFigurePoser&) = delete;
    GlFigurePoser& operator=(const GlFigurePoser&) = delete;

    void Init();
    // With the pose program in use and its figures bound.
    void Pose(const FigureInstance* parts, std::size_t count, GlMesh& into, RenderStats& stats);

  private:
    unsigned int vertexArray_ = 0;
    unsigned int buffer_ = 0;
};
