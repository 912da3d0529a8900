#pragma once
// Makes its GameObject drawn: names one of the game's meshes and how to paint it. The desktop
// renderer draws it at the object's world transform each frame; headless runs keep the same
// data and draw nothing, so tests can still ask what would be shown.
//
// Mesh ids are the renderer's (see render/MeshLibrary.h): "car:<car skin id>:<model>[:<variant>]",
// "obstacle:<environment skin id>:<model>", "lot:<environment skin id>:<columns>x<rows>", "coin".

#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshId) : meshId_(std::move(meshId)) {}

    const std::string& meshId() const { return meshId_; }
    void SetMeshId(std::string meshId) { meshId_ = std::move(meshId); }

    // Multiplies the mesh's own colours; white leaves them as made (alpha is not used).
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Hidden without disabling the component (its other behaviour goes on).
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Pieces standing on the lot cast a soft blob; the lot itself and UI-like props do not.
    bool castShadow() const { return castShadow_; }
    void SetCastShadow(bool castShadow) { castShadow_ = castShadow; }

    // Whether the renderer draws it this frame.
    bool IsDrawn() const { return visible_ && isActiveAndEnabled() && !meshId_.empty(); }

private:
    std::string meshId_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool visible_ = true;
    bool castShadow_ = true;
};

}  // namespace engine
