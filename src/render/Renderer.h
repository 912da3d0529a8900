#pragma once
// Draws one frame of the 3D world: lit, vertex-coloured meshes under one directional light
// with a sky/ground ambient, and a soft dark blob on the ground under every piece that casts
// a shadow (cheap, and what a mobile puzzle needs: it seats the pieces on the lot).
//
// Pieces that show the same mesh are drawn together, one instanced call per mesh, and all the
// shadows in one more: a frame's calls grow with the kinds of piece on the lot, not their number.
//
// A frame: BeginFrame (clears), Draw (the world), then whatever is layered on top — the UI
// pass draws after Draw into the same framebuffer with its own pixel projection — and the
// caller swaps or reads the target. Needs a current OpenGL 3.3 / ES 3.0 context.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/RenderCamera.h"

namespace render {

class GpuMesh;
class ShaderProgram;

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec3 tint{1.0f};  // multiplies the mesh's colours (grey for a car that cannot move)
    bool castShadow = true;
};

struct Lighting {
    glm::vec3 toLight{-0.45f, 0.8f, 0.4f};  // toward the sun: upper left, so shadows fall toward the viewer
    glm::vec3 lightColor{0.78f, 0.76f, 0.72f};
    glm::vec3 skyAmbient{0.5f, 0.54f, 0.6f};
    glm::vec3 groundAmbient{0.34f, 0.32f, 0.3f};
    float shadowStrength = 0.45f;
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;  // every instance's, shadows included
};

class Renderer {
public:
    // nullptr, with a log line, when the shaders do not build on this context.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame(glm::ivec2 viewport, glm::vec3 clearColor);
    void Draw(const std::vector<DrawItem>& items, const RenderCamera& camera, const Lighting& lighting);

    // What the last Draw sent to the GPU.
    const FrameStats& Stats() const { return stats_; }

private:
    // What the instance buffers hold per piece; the shaders' attribute locations follow them.
    struct MeshInstance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec3 tint;
    };
    struct ShadowInstance {
        glm::mat4 model;  // onto the ground, at the blob's centre
        glm::vec3 shape;  // half width, half depth, corner radius
    };
    struct Batch {
        const GpuMesh* mesh;
        std::size_t first;  // into meshInstances_
        std::size_t count;
    };

    Renderer() = default;
    // Groups the items by mesh into the instance records of this frame.
    void GatherInstances(const std::vector<DrawItem>& items, glm::vec3 toLight);

    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> shadow_;
    unsigned quadArray_ = 0;
    unsigned quadBuffer_ = 0;
    unsigned meshInstanceBuffer_ = 0;
    unsigned shadowInstanceBuffer_ = 0;
    // Kept from frame to frame so that a frame allocates nothing once the lot has been seen.
    std::vector<Batch> batches_;
    std::unordered_map<const GpuMesh*, std::size_t> batchOfMesh_;
    std::vector<MeshInstance> meshInstances_;
    std::vector<ShadowInstance> shadowInstances_;
    glm::ivec2 viewport_{1};
    FrameStats stats_;
};

}  // namespace render
