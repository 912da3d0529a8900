#pragma once
// What draws a frame of the game into the bound GL framebuffer: the 3D pass of the scene, then
// its UI, then what the phone shows over the game (an ad, the banners). The desktop window and
// the browser's canvas both draw through it once their GL context is current.

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIDrawList.h"
#include "render/MeshLibrary.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "render/ui/AdOverlayView.h"
#include "render/ui/SkinPictures.h"
#include "render/ui/UiRenderer.h"

namespace engine {
class Runtime;
}
namespace kit {
struct SkinFiles;
}

namespace app {

class GameDisplay {
public:
    // nullptr when the context cannot make the renderers (they log why).
    static std::unique_ptr<GameDisplay> Create(const std::string& assetsDir, const kit::SkinFiles& skins);

    // Reads the frame's draw lists from the scene (after its update); the signature of the
    // picture they make at `size`.
    std::uint64_t Collect(engine::Runtime& runtime, glm::ivec2 size);
    // Draws what the last Collect read.
    void DrawCollected(glm::ivec2 size);
    void Draw(engine::Runtime& runtime, glm::ivec2 size);

private:
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::UiRenderer> ui_;
    std::unique_ptr<render::MeshLibrary> meshes_;
    std::unique_ptr<render::SceneRenderer> scene_;
    std::unique_ptr<render::SkinPictures> skinPictures_;
    std::unique_ptr<render::AdOverlayView> adOverlay_;  // made at the first frame that shows an ad
    std::vector<engine::UIDrawItem> uiItems_;
    std::vector<engine::UIDrawItem> adItems_;
};

}  // namespace app
