// What one frame costs the renderer on this machine's GL (Mesa's software renderer on a
// machine without a GPU): the sample lot's 3D pass at the game's 540 x 960 portrait size, with
// and without 4x multisampling, and the UI pass over it with a HUD's worth of panels and text.
// Each iteration waits for the GPU (glFinish), so the time is the whole frame.
// Runs without a display under SDL_VIDEODRIVER=offscreen (set here when nothing is set).

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "render/Gl.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SampleLot.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "render/ui/UiRenderer.h"

namespace {

constexpr glm::ivec2 kSize{540, 960};

render::Window* GlWindow() {
    static render::Window* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        render::WindowConfig config;
        config.hidden = true;
        config.multisample = false;
        config.vsync = false;
        return render::Window::Create(config).release();
    }();
    return window;
}

// A HUD on a 540 x 960 reference canvas: a top bar of rounded panels with icons and labels,
// twelve buttons with a word each, and a paragraph.
void BuildHud(engine::Scene& scene) {
    engine::GameObject& root = engine::CreateUIObject(scene, "Canvas").gameObject();
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({540.0f, 960.0f});
    root.AddComponent<engine::Canvas>();
    for (int i = 0; i < 16; ++i) {
        engine::RectTransform& panel = engine::CreateUIObject(scene, "Panel", &root);
        panel.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        panel.SetAnchoredPosition(
            {70.0f + 130.0f * static_cast<float>(i % 4), 900.0f - 60.0f * static_cast<float>(i / 4)});
        panel.SetSizeDelta({120.0f, 50.0f});
        auto& image = panel.gameObject().AddComponent<engine::Image>();
        image.SetSprite(render::SpriteLibrary::kPanel);
        image.SetType(engine::ImageType::Sliced);
        image.SetBorder(glm::vec4(16.0f));
        engine::RectTransform& icon = engine::CreateUIObject(scene, "Icon", &panel.gameObject());
        icon.SetSizeDelta({36.0f, 36.0f});
        icon.SetAnchoredPosition({-36.0f, 0.0f});
        icon.gameObject().AddComponent<engine::Image>().SetSprite("icon:coin");
        engine::RectTransform& label = engine::CreateUIObject(scene, "Label", &panel.gameObject());
        label.Stretch();
        auto& text = label.gameObject().AddComponent<engine::Text>();
        text.SetText("Level " + std::to_string(i + 1));
        text.SetFontSize(20);
        text.SetAlignment(engine::TextAnchor::MiddleRight);
    }
    engine::RectTransform& paragraph = engine::CreateUIObject(scene, "Paragraph", &root);
    paragraph.SetSizeDelta({480.0f, 300.0f});
    auto& text = paragraph.gameObject().AddComponent<engine::Text>();
    text.SetText(
        "Swipe a car to drive it out of the lot. Cars stop at whatever is in their way; a car that reaches "
        "the road drives away. Clear every car to win the level and collect your coins.");
    text.SetFontSize(26);
}

struct Frame {
    Frame(int samples)
        : meshes(render::SkinCatalog::LoadFolder(std::string(ZELBAR_ASSETS_DIR) + "/skins")),
          renderer(render::Renderer::Create()),
          ui(render::UiRenderer::Create(std::string(ZELBAR_ASSETS_DIR) + "/ui")),
          target(render::OffscreenTarget::Create(kSize, samples)),
          sceneRenderer(*renderer, meshes) {
        runtime.services().Emplace<engine::ScreenMetrics>().SetSize(kSize.x, kSize.y);
        runtime.services().Emplace<engine::FontLibrary>(ZELBAR_ASSETS_DIR "/fonts");
        render::BuildSampleLotScene(runtime.scene(), meshes.Skins().CarSkins().front().id,
                                    meshes.Skins().EnvironmentSkins().front().id,
                                    static_cast<float>(kSize.x) / static_cast<float>(kSize.y));
    }

    void Draw(bool withUi) {
        target->Bind();
        sceneRenderer.Collect(runtime.scene());
        sceneRenderer.Draw(kSize);
        if (withUi) {
            ui->Draw(engine::CollectUIDrawList(runtime.scene()), kSize, &sceneRenderer.Camera());
        }
        glFinish();
    }

    engine::Runtime runtime;
    render::MeshLibrary meshes;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<render::UiRenderer> ui;
    std::unique_ptr<render::OffscreenTarget> target;
    render::SceneRenderer sceneRenderer;
};

void RunFrames(benchmark::State& state, int samples, bool withUi) {
    if (GlWindow() == nullptr) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Frame frame(samples);
    if (withUi) {
        BuildHud(frame.runtime.scene());
    }
    frame.runtime.advance(1.0 / 60.0);
    frame.Draw(withUi);  // uploads meshes, sprites and glyphs once
    for (auto _ : state) {
        frame.Draw(withUi);
    }
    state.counters["draw_calls"] =
        frame.renderer->Stats().drawCalls + (withUi ? frame.ui->Stats().drawCalls : 0);
}

void BM_SampleLotFrame(benchmark::State& state) {
    RunFrames(state, 0, false);
}
BENCHMARK(BM_SampleLotFrame)->Unit(benchmark::kMillisecond);

void BM_SampleLotFrameMsaa4(benchmark::State& state) {
    RunFrames(state, 4, false);
}
BENCHMARK(BM_SampleLotFrameMsaa4)->Unit(benchmark::kMillisecond);

void BM_SampleLotFrameWithHud(benchmark::State& state) {
    RunFrames(state, 0, true);
}
BENCHMARK(BM_SampleLotFrameWithHud)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
