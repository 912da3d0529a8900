#pragma once
// A triangle mesh on the CPU, as the art code builds it and the renderer uploads it.
//
// Colours are baked into the vertices (our art is flat-coloured, no textures). `material.x` is
// gloss (0 matte … 1 lacquer/glass), `material.y` emission (lamps, signs) — both read by the
// lit shader. Triangles wind so that cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    glm::vec2 material;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
};

// Axis-aligned bounds of a mesh's vertices; (0,0,0)-(0,0,0) for an empty mesh.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

Bounds ComputeBounds(const MeshData& mesh);

}  // namespace render
