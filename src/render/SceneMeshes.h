#pragma once
// What an engine scene shows in 3D, read without GL: every active, visible MeshRenderer with its
// object's world transform, in scene order (depth first from the roots), and the scene's first
// active Camera. The renderer draws from it; a test counts a level's triangles from it.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace render {

struct SceneMesh {
    const std::string* meshId = nullptr;  // the MeshRenderer's, valid until the scene changes
    glm::mat4 model{1.0f};
    glm::vec3 tint{1.0f};
    bool castShadow = true;
};

// Fills `meshes` (emptied first); nullptr when no camera is active.
const engine::Camera* CollectSceneMeshes(const engine::Scene& scene, std::vector<SceneMesh>& meshes);

}  // namespace render
