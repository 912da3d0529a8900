/*
 * Builds the renderers once, then serves each frame in two steps. Collect refills the draw lists
 * from the running scene and sums them up in a signature, and DrawCollected paints those lists
 * without reading the runtime. Draw does both in turn. The lists live in the object between the
 * steps, so DrawCollected shows whatever the latest Collect left there.
 */
#include "app/display/GameDisplay.h"

#include <utility>

#include "engine/AdOverlay.h"
#include "engine/AssetPath.h"
#include "engine/Runtime.h"
#include "kit/SkinFiles.h"
#include "render/PictureSignature.h"

namespace app {
namespace {
constexpr const char* kSource = "GameDisplay";
}  // namespace

std::unique_ptr<GameDisplay> GameDisplay::Create(const std::string& assetsDir, const kit::SkinFiles& skins) {
    auto display = std::make_unique<GameDisplay>();
    display->renderer_ = render::Renderer::Create();
    display->ui_ = render::UiRenderer::Create(engine::AssetPathInside(assetsDir, "ui", kSource));
    // This check comes before the renderer is dereferenced for the scene and the skin pictures.
    if (!display->renderer_ || !display->ui_) {
        return nullptr;
    }
    display->meshes_ = std::make_unique<render::MeshLibrary>(render::SkinCatalog(skins));
    display->scene_ = std::make_unique<render::SceneRenderer>(*display->renderer_, *display->meshes_);
    display->skinPictures_ = std::make_unique<render::SkinPictures>(*display->renderer_, *display->meshes_);
    // The painter holds a raw pointer, so skinPictures_ must stay alive for as long as ui_ may
    // paint.
    display->ui_->Sprites().AddPainter(
        render::SkinPictures::kPrefix,
        [pictures = display->skinPictures_.get()](const std::string& name) { return pictures->Paint(name); });
    return display;
}

std::uint64_t GameDisplay::Collect(engine::Runtime& runtime, glm::ivec2 size) {
    const engine::Scene& current = runtime.scene();
    scene_->Collect(current);
    uiItems_ = engine::CollectUIDrawList(current);
    // Cleared first, so an ad from an earlier frame vanishes once there is none to show.
    adItems_.clear();
    const auto* ads = runtime.services().Get<engine::AdOverlay>();
    if (ads != nullptr && (ads->FullScreen() || !ads->banners.empty())) {
        if (!adOverlay_) {
            adOverlay_ = std::make_unique<render::AdOverlayView>(runtime);
        }
        adItems_ = adOverlay_->DrawList(*ads);
    }
    render::PictureSignature signature;
    signature.AddSize(size);
    signature.AddScene(*scene_);
    signature.AddUi(uiItems_);
    signature.AddUi(adItems_);
    return signature.Value();
}

void GameDisplay::DrawCollected(glm::ivec2 size) {
    scene_->Draw(size);
    // A scene without a camera passes null here.
    ui_->Draw(uiItems_, size, scene_->HasCamera() ? &scene_->Camera() : nullptr);
    if (!adItems_.empty()) {
        ui_->Draw(adItems_, size, nullptr);
    }
}

void GameDisplay::Draw(engine::Runtime& runtime, glm::ivec2 size) {
    Collect(runtime, size);
    DrawCollected(size);
}

}  // namespace app
