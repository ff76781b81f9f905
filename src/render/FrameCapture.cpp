/*
 * Copies the framebuffer into memory, turned so that the top row comes first, for reading single
 * pixels or saving a PNG. Read makes a filled capture, and the other methods work on that copy
 * without touching GL.
 */
#include "render/FrameCapture.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>

FrameCapture FrameCapture::Read(int width, int height) {
    FrameCapture capture;
    capture.width_ = std::max(width, 0);
    capture.height_ = std::max(height, 0);
    const auto row = static_cast<std::size_t>(capture.width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(capture.height_));
    // Packs the rows without padding, as the row arithmetic here expects, whatever alignment was
    // set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, capture.width_, capture.height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; pictures are stored from the top.
    capture.pixels_.resize(bottomUp.size());
    // With a height of 3, row 0 is taken from row 2 of what GL gave.
    for (int y = 0; y < capture.height_; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(
                                           row * static_cast<std::size_t>(capture.height_ - 1 - y)),
                    row,
                    capture.pixels_.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    return capture;
}

glm::vec4 FrameCapture::At(int x, int y) const {
    // Outside the picture the answer is transparent black rather than a read past the pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           4;
    return glm::vec4(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]) / 255.0f;
}

std::string FrameCapture::WritePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) return path + ": nothing was drawn";
    // The picture is opaque whatever alpha the drawing left behind.
    std::vector<std::uint8_t> opaque = pixels_;
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (stbi_write_png(path.c_str(), width_, height_, 4, opaque.data(), width_ * 4) == 0) {
        return path + ": cannot be written";
    }
    return {};
}
