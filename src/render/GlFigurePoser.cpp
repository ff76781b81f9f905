/*
 * Poses figure parts on the GPU by drawing them as points and capturing the vertex outputs in a
 * mesh's instance buffer. Init must run once, with a GL context current, before Pose, which reuses
 * its vertex array and buffer.
 */
#include "render/GlFigurePoser.h"

#include <GLES3/gl3.h>

#include "render/BufferOffset.h"

GlFigurePoser::~GlFigurePoser() {
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

void GlFigurePoser::Init() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = sizeof(FigureInstance);
    const std::size_t offsets[] = {offsetof(FigureInstance, place), offsetof(FigureInstance, size),
                                   offsetof(FigureInstance, color)};
    // Locations 0, 1 and 2 must match the pose program's inputs: place, size and colour.
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(offsets[location]));
    }
    glBindVertexArray(0);
}

void GlFigurePoser::Pose(const FigureInstance* parts, std::size_t count, GlMesh& into,
                         RenderStats& stats) {
    if (count == 0) return;
    const GLuint target = into.ReserveInstances(count);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(FigureInstance)), parts,
                 GL_STREAM_DRAW);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, target);
    // Only the captured outputs are wanted, so nothing is rasterized; left on, this would also
    // suppress later draws.
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    // Releases the mesh's buffer from feedback, so that it can be drawn from.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindVertexArray(0);
    ++stats.drawCalls;
}
