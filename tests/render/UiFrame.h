#pragma once
// What a test of the UI pass draws into: the renderer, the UI pass and an offscreen frame, on the
// render tests' one GL context.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UIDrawList.h"
#include "render/GlTestContext.h"
#include "render/OffscreenTarget.h"
#include "render/RenderCamera.h"
#include "render/Renderer.h"
#include "render/ui/UiRenderer.h"

namespace render::testing {

struct UiFrame {
    glm::ivec2 size{0};
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<OffscreenTarget> target;

    // False where no GL context can be made (the fixture skips) or a piece cannot be set up.
    bool Open(glm::ivec2 frameSize) {
        if (SharedGlWindow() == nullptr) {
            return false;
        }
        size = frameSize;
        renderer = Renderer::Create();
        ui = UiRenderer::Create(std::string(ZELBAR_ASSETS_DIR) + "/ui");
        target = OffscreenTarget::Create(size, 0);
        return renderer && ui && target;
    }

    // `items` over a frame cleared to `background`, read back.
    Image Draw(const std::vector<engine::UIDrawItem>& items, const glm::vec3& background,
               const RenderCamera* camera = nullptr) {
        target->Bind();
        renderer->BeginFrame(size, background);
        ui->Draw(items, size, camera);
        return target->Read();
    }
};

}  // namespace render::testing
