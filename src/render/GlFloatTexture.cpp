/*
 * Keeps rows of four-float texels in a texture for shaders to fetch by index. Upload creates the
 * texture on first use and enlarges it when needed; Bind attaches it to a unit.
 */
#include "render/GlFloatTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

GlFloatTexture::~GlFloatTexture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void GlFloatTexture::Upload(const std::vector<glm::vec4>& texels, std::size_t width) {
    // Only whole rows count: 10 texels at a width of 4 give 2 rows.
    const std::size_t rows = texels.size() / width;
    if (rows == 0) return;
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Float textures cannot be filtered on GL ES 3; texelFetch never filters anyway.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (width != width_ || rows > height_) {
        width_ = width;
        // Doubling, up to `kMostRows`, avoids a new allocation each time the data grows a little;
        // `rows` wins if larger.
        height_ = std::max(rows, std::min(2 * height_, kMostRows));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(width_),
                     static_cast<GLsizei>(height_), 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    // Rows past these keep their old contents.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(rows),
                    GL_RGBA, GL_FLOAT, texels.data());
}

void GlFloatTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}
