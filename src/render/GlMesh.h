#pragma once

#include <cstddef>

#include "render/MeshData.h"
#include "render/RenderStats.h"

// A mesh on the GPU: vertices at attribute locations 0 (position), 1 (normal), 2 (uv) and 3
// (tag), and optionally a stream of per-instance vec4s from location 4 on, replaced every frame.
class GlMesh {
  public:
    static constexpr int kFirstInstanceLocation = 4;

    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Upload(const MeshData& mesh);
    // Each instance is `vec4Count` vec4s (a mat4 takes four).
    void EnableInstances(int vec4Count);
    void SetInstances(const void* data, std::size_t count);
    // Room for `count` instances that the GPU writes itself (transform feedback), into the
    // buffer it hands back.
    unsigned int ReserveInstances(std::size_t count);

    void Draw(RenderStats& stats) const;
    void DrawInstanced(std::size_t count, RenderStats& stats) const;
    bool empty() const { return indexCount_ == 0; }

  private:
    void Release();

    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int instanceBuffer_ = 0;
    int indexCount_ = 0;
    std::size_t instanceBytes_ = 0;
};
