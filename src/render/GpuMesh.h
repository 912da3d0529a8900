#pragma once
// A mesh uploaded to the GPU (vertex array, vertex and index buffers), with the bounds the
// renderer sizes its ground shadow from.

#include "render/art/MeshData.h"

namespace render {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    const Bounds& MeshBounds() const { return bounds_; }
    int TriangleCount() const { return indexCount_ / 3; }

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
    Bounds bounds_;
};

}  // namespace render
