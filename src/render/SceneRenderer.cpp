#include "render/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "render/MeshLibrary.h"

namespace render {
namespace {

// Depth-first from the roots, so that `camera` ends up the first active one in scene order.
void CollectObject(const engine::GameObject& object, MeshLibrary& meshes, std::vector<DrawItem>& items,
                   const engine::Camera*& camera) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (camera == nullptr) {
        const engine::Camera* own = object.GetComponent<engine::Camera>();
        camera = own != nullptr && own->isActiveAndEnabled() ? own : nullptr;
    }
    for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
        if (!renderer->IsDrawn()) {
            continue;
        }
        DrawItem item;
        item.mesh = meshes.Find(renderer->meshId());
        if (item.mesh == nullptr) {
            continue;
        }
        item.model = object.transform().LocalToWorldMatrix();
        item.tint = glm::vec3(renderer->color());
        item.castShadow = renderer->castShadow();
        items.push_back(item);
    }
    for (const engine::Transform* child : object.transform().Children()) {
        CollectObject(child->gameObject(), meshes, items, camera);
    }
}

}  // namespace

void SceneRenderer::Collect(const engine::Scene& scene) {
    items_.clear();
    const engine::Camera* camera = nullptr;
    for (const engine::GameObject* root : scene.RootObjects()) {
        CollectObject(*root, meshes_, items_, camera);
    }
    hasCamera_ = camera != nullptr;
    if (!hasCamera_) {
        // A scene of interface only (the start-up logo) has nothing for a camera to show.
        if (!warnedNoCamera_ && !items_.empty()) {
            engine::Log::Warning("SceneRenderer", "the scene \"" + scene.name() + "\" has no active camera");
            warnedNoCamera_ = true;
        }
        return;
    }
    warnedNoCamera_ = false;
    const engine::Transform& at = camera->transform();
    camera_.eye = at.Position();
    camera_.target = at.Position() + at.Forward();
    camera_.up = at.Up();
    camera_.fovYDegrees = camera->fieldOfView;
    camera_.nearPlane = camera->nearClipPlane;
    camera_.farPlane = camera->farClipPlane;
    background_ = glm::vec3(camera->backgroundColor);
}

void SceneRenderer::Draw(glm::ivec2 viewport) {
    renderer_.BeginFrame(viewport, background_);
    if (hasCamera_) {
        renderer_.Draw(items_, camera_, lighting);
    }
}

}  // namespace render
