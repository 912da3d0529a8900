/*
 * Grows a box from the first vertex over every vertex position, so vertices that no index refers
 * to count as well.
 */
#include "render/art/MeshData.h"

#include <glm/common.hpp>

namespace render {

Bounds ComputeBounds(const MeshData& mesh) {
    Bounds bounds;
    if (mesh.vertices.empty()) {
        return bounds;
    }
    bounds.min = bounds.max = mesh.vertices.front().position;
    for (const Vertex& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

}  // namespace render
