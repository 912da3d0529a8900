#pragma once
// Draws an engine scene: what CollectSceneMeshes finds, seen through the scene's first active
// Camera.
//
// Update and draw stay apart: after the frame's update, Collect reads the scene into a draw
// list (the only place the renderer looks at game objects); Draw then renders that list and
// never touches the scene. The UI pass goes after Draw, into the same framebuffer.

#include <vector>

#include <glm/vec2.hpp>

#include "render/Renderer.h"
#include "render/SceneMeshes.h"

namespace engine {
class Scene;
}

namespace render {

class MeshLibrary;

class SceneRenderer {
public:
    SceneRenderer(Renderer& renderer, MeshLibrary& meshes) : renderer_(renderer), meshes_(meshes) {}

    void Collect(const engine::Scene& scene);
    // Clears to the camera's background colour and draws what Collect found.
    void Draw(glm::ivec2 viewport);

    const std::vector<DrawItem>& Items() const { return items_; }
    bool HasCamera() const { return hasCamera_; }
    const RenderCamera& Camera() const { return camera_; }

    Lighting lighting;

private:
    Renderer& renderer_;
    MeshLibrary& meshes_;
    std::vector<SceneMesh> shown_;
    std::vector<DrawItem> items_;
    RenderCamera camera_;
    glm::vec3 background_{0.0f};
    bool hasCamera_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace render
