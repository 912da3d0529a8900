/*
 * Flattens a scene's object tree into a list of meshes to draw and picks its camera in the same
 * walk. CollectSceneMeshes starts one recursive descent per root, and all of them share the output
 * list and the camera pointer.
 */
#include "render/SceneMeshes.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace render {
namespace {

void CollectObject(const engine::GameObject& object, std::vector<SceneMesh>& meshes,
                   const engine::Camera*& camera) {
    // Returning here skips the children too, so a whole branch disappears with its inactive
    // parent.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (camera == nullptr) {
        const engine::Camera* own = object.GetComponent<engine::Camera>();
        // A disabled camera leaves the pointer null, so the search goes on to later objects.
        camera = own != nullptr && own->isActiveAndEnabled() ? own : nullptr;
    }
    for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
        if (renderer->IsDrawn()) {
            meshes.push_back({&renderer->meshId(), object.transform().LocalToWorldMatrix(),
                              glm::vec3(renderer->color()), renderer->castShadow()});
        }
    }
    for (const engine::Transform* child : object.transform().Children()) {
        CollectObject(child->gameObject(), meshes, camera);
    }
}

}  // namespace

const engine::Camera* CollectSceneMeshes(const engine::Scene& scene, std::vector<SceneMesh>& meshes) {
    meshes.clear();
    const engine::Camera* camera = nullptr;
    for (const engine::GameObject* root : scene.RootObjects()) {
        CollectObject(*root, meshes, camera);
    }
    return camera;
}

}  // namespace render
