#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

// Rows of float texels for a vertex program to read with texelFetch (a figure a row),
// replaced every frame. It only grows, so a frame with fewer rows than the last uploads just
// those.
class GlFloatTexture {
  public:
    // As tall as GL ES 3 promises every texture may be.
    static constexpr std::size_t kMostRows = 2048;

    GlFloatTexture() = default;
    ~GlFloatTexture();
    GlFloatTexture(const GlFloatTexture&) = delete;
    GlFloatTexture& operator=(const GlFloatTexture&) = delete;

    // `texels` holds whole rows of `width` texels each.
    void Upload(const std::vector<glm::vec4>& texels, std::size_t width);
    void Bind(int unit) const;

  private:
    unsigned int texture_ = 0;
    std::size_t width_ = 0;
    std::size_t height_ = 0;
};
