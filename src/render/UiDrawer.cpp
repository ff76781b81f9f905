/*
 * Copies the frame's two vertex lists into one GL buffer and draws them as a single run of
 * triangles. Init makes the vertex array, the buffer and the font texture and has to run before
 * Draw, which refills the buffer on each call. All of it, the destructor included, needs the GL
 * context to be current.
 */
#include "render/UiDrawer.h"

#include <GLES3/gl3.h>

#include "platform/canvas/RectTransform.h"
#include "render/BufferOffset.h"
#include "render/FontAtlas.h"
#include "render/GlProgram.h"

// The names are 0 until Init runs, so a drawer that was never set up makes no GL call here.
UiDrawer::~UiDrawer() {
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void UiDrawer::Init(const FontAtlas& font) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    // The locations have to agree with the inputs of the program given to Draw, and each count
    // with the floats in its UiVertex field.
    const struct {
        GLuint location;
        GLint count;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(UiVertex, position)}, {1, 2, offsetof(UiVertex, uv)},
                      {2, 2, offsetof(UiVertex, local)},    {3, 2, offsetof(UiVertex, size)},
                      {4, 4, offsetof(UiVertex, color)},    {5, 1, offsetof(UiVertex, mode)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // The vertex array remembers the buffer bound at this moment, so buffer_ has to be bound
        // first.
        glVertexAttribPointer(a.location, a.count, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(a.offset));
    }
    glBindVertexArray(0);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are one byte per pixel and tightly packed; the default alignment of 4 would misread
    // widths that aren't a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSide, FontAtlas::kSide, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.pixels().data());
    // The minifying filter below samples mipmaps, and without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiDrawer::Draw(GlProgram& program, const std::vector<UiVertex>& ui,
                    const std::vector<UiVertex>& over, RenderStats& stats) {
    const std::size_t count = ui.size() + over.size();
    if (count == 0) return;
    program.Use();
    program.Set("uFrame", glm::vec2(RectTransform::kFrameWidth, RectTransform::kFrameHeight));
    program.SetTextureUnit("uFont", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = [](std::size_t vertices) {
        return static_cast<GLsizeiptr>(vertices * sizeof(UiVertex));
    };
    // Asking for new storage lets the driver leave the old one to draws still in progress instead
    // of waiting.
    glBufferData(GL_ARRAY_BUFFER, bytes(count), nullptr, GL_STREAM_DRAW);
    if (!ui.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(ui.size()), ui.data());
    if (!over.empty())
        glBufferSubData(GL_ARRAY_BUFFER, bytes(ui.size()), bytes(over.size()), over.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.uiQuads += static_cast<int>(count / 6);
}
