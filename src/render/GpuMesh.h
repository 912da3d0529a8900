#pragma once
// A mesh uploaded to the GPU (vertex array, vertex and index buffers), with the bounds the
// renderer sizes its ground shadow from. It is drawn in instances: every piece showing the
// same mesh goes in one call, its per-piece values read from the buffer the caller binds.

#include "render/art/MeshData.h"

namespace render {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the mesh's vertex array, so the caller can point its per-instance attributes
    // (locations from kFirstInstanceAttribute on) at the instances to draw.
    void Bind() const;
    void DrawInstances(int count) const;

    const Bounds& MeshBounds() const { return bounds_; }
    int TriangleCount() const { return indexCount_ / 3; }

    // The mesh's own attributes: position, normal, colour, material.
    static constexpr unsigned kFirstInstanceAttribute = 4;

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
    Bounds bounds_;
};

}  // namespace render
