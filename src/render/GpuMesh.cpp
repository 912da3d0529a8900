/*
 * Copies a MeshData into GPU buffers once, in the constructor, and records the vertex layout in a
 * vertex array, so that a draw needs only Bind, the caller's per-instance attributes and then
 * DrawInstances. The object owns its three GL names, so the GL context must be current when it is
 * made, drawn and destroyed.
 */
#include "render/GpuMesh.h"

#include <cstddef>

#include "render/Gl.h"

namespace render {
namespace {

void Attribute(GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh)
    : indexCount_(static_cast<int>(mesh.indices.size())), bounds_(ComputeBounds(mesh)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is part of the vertex array's state, so it has to be made while
    // the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(Vertex, position));
    Attribute(1, 3, offsetof(Vertex, normal));
    Attribute(2, 3, offsetof(Vertex, color));
    Attribute(3, 2, offsetof(Vertex, material));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Bind() const {
    glBindVertexArray(vertexArray_);
}

// Draws from whichever vertex array is bound, so Bind must come first; the null pointer means
// offset 0 in that array's index buffer.
void GpuMesh::DrawInstances(int count) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace render
