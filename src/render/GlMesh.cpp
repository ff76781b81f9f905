/*
 * Keeps one indexed triangle mesh in GL buffers behind a vertex array and draws it singly or
 * instanced. Upload comes first, since it makes the vertex array that EnableInstances adds to;
 * SetInstances or ReserveInstances then sizes the instance buffer before DrawInstanced reads it.
 * Upload starts by releasing everything, the instance buffer included, so instancing has to be
 * enabled again after it.
 */
#include "render/GlMesh.h"

#include <GLES3/gl3.h>

#include "render/BufferOffset.h"

GlMesh::~GlMesh() {
    Release();
}

void GlMesh::Release() {
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
    for (GLuint buffer : buffers) {
        if (buffer != 0) glDeleteBuffers(1, &buffer);
    }
    // Zeroed names make a second release do nothing, and the zero index count makes both draws
    // return early.
    vertexArray_ = vertexBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
    indexCount_ = 0;
}

void GlMesh::Upload(const MeshData& mesh) {
    Release();
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    // Records whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so vertexBuffer_ must
    // still be bound.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(MeshVertex, tag)));
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it is made while that array is bound, and the
    // draws need not bind the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<int>(mesh.indices.size());
    glBindVertexArray(0);
}

void GlMesh::EnableInstances(int vec4Count) {
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // With a vec4Count of 4 the stride is 64 bytes, and locations 4 to 7 read at offsets 0, 16, 32
    // and 48.
    const GLsizei stride = vec4Count * static_cast<GLsizei>(sizeof(float) * 4);
    for (int i = 0; i < vec4Count; ++i) {
        const GLuint location = static_cast<GLuint>(kFirstInstanceLocation + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(static_cast<std::size_t>(i) * sizeof(float) * 4));
        // Steps once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    instanceBytes_ = static_cast<std::size_t>(stride);
    glBindVertexArray(0);
}

void GlMesh::SetInstances(const void* data, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole storage under the same buffer name, so the attribute pointers set in
    // EnableInstances stay good whatever the count.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * instanceBytes_), data,
                 GL_STREAM_DRAW);
}

unsigned int GlMesh::ReserveInstances(std::size_t count) {
    // Null data allocates the storage but leaves its contents undefined until the GPU writes them.
    SetInstances(nullptr, count);
    return instanceBuffer_;
}

void GlMesh::Draw(RenderStats& stats) const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

void GlMesh::DrawInstanced(std::size_t count, RenderStats& stats) const {
    if (indexCount_ == 0 || count == 0) return;
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
}
