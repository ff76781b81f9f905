#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

// The pixels of the current framebuffer, rows from the top, four bytes (RGBA) each.
class FrameCapture {
  public:
    static FrameCapture Read(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top; 0..1 per channel.
    glm::vec4 At(int x, int y) const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Empty on success; otherwise why the file could not be written.
    std::string WritePng(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
