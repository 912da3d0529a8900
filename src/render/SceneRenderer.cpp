/*
 * Turns a scene into a draw list and a camera, then renders from those copies. Collect resolves
 * mesh ids through the mesh library; Draw hands the result to the Renderer. Collect must run
 * first, and again whenever the scene has changed.
 */
#include "render/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/MeshLibrary.h"
#include "render/SceneMeshes.h"

namespace render {

void SceneRenderer::Collect(const engine::Scene& scene) {
    const engine::Camera* camera = CollectSceneMeshes(scene, shown_);
    items_.clear();
    for (const SceneMesh& shown : shown_) {
        DrawItem item;
        item.mesh = meshes_.Find(*shown.meshId);
        // An id the library has no mesh for is left out of the list without stopping the rest.
        if (item.mesh != nullptr) {
            item.model = shown.model;
            item.tint = shown.tint;
            item.castShadow = shown.castShadow;
            items_.push_back(item);
        }
    }
    hasCamera_ = camera != nullptr;
    if (!hasCamera_) {
        // A scene of interface only (the start-up logo) has nothing for a camera to show.
        if (!warnedNoCamera_ && !items_.empty()) {
            engine::Log::Warning("SceneRenderer", "the scene \"" + scene.name() + "\" has no active camera");
            warnedNoCamera_ = true;
        }
        // camera_ and background_ keep their earlier values, so Draw still clears, to the last
        // known colour.
        return;
    }
    // Finding a camera rearms the warning: each loss of it is logged once, not every frame.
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
