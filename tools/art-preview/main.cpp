// Renders the sample lot in every car skin (each with one of the environment skins) into PNG
// files, with no game around it: the quickest way to look at the art.
//
//   zelbar-art-preview [--out FOLDER] [--assets FOLDER] [--no-msaa] [--size WxH]
// Runs without a display under SDL_VIDEODRIVER=offscreen.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/PngFile.h"
#include "render/Renderer.h"
#include "render/SampleLot.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "render/art/IconArt.h"

// Exit codes: 2 for a bad command line, 1 when the window, renderer, target or a PNG fails, 0 once
// everything is written. The first failure ends the run, so pictures saved before it stay in the
// folder.
int main(int argc, char** argv) {
    std::string out = ".";
    std::string assets = ZELBAR_PREVIEW_ASSETS_DIR;
    int samples = 4;
    int width = 540;
    int height = 960;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--no-msaa") {
            samples = 0;
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            // The condition only peeked at the value, so it is stepped over here. A size that does
            // not give two numbers, such as 540x, fails that condition and ends in the usage
            // message.
            ++i;
        } else {
            // An option given last without its value also lands here.
            std::fprintf(
                stderr,
                "usage: zelbar-art-preview [--out FOLDER] [--assets FOLDER] [--no-msaa] [--size WxH]\n");
            return 2;
        }
    }

    // The window is never shown. Multisampling is off because the picture is drawn into the
    // offscreen target, which takes its own sample count.
    render::WindowConfig config;
    config.hidden = true;
    config.multisample = false;
    config.vsync = false;
    auto window = render::Window::Create(config);
    if (!window) {
        return 1;
    }
    auto renderer = render::Renderer::Create();
    auto target = render::OffscreenTarget::Create({width, height}, samples);
    if (!renderer || !target) {
        return 1;
    }
    render::MeshLibrary meshes(render::SkinCatalog::LoadFolder(assets + "/skins"));
    const auto& carSkins = meshes.Skins().CarSkins();
    const auto& environments = meshes.Skins().EnvironmentSkins();
    render::SceneRenderer sceneRenderer(*renderer, meshes);
    engine::Runtime runtime;
    for (std::size_t i = 0; i < carSkins.size(); ++i) {
        // Environments repeat when there are more car skins than environments: with 3 of them, car
        // skin 4 gets environment 4 % 3 = 1.
        const render::EnvironmentSkin& environment = environments[i % environments.size()];
        engine::Scene scene(runtime, "Sample lot");
        // The casts keep the aspect ratio fractional: 540 by 960 gives 0.5625, where integer
        // division would give 0.
        render::BuildSampleLotScene(scene, carSkins[i].id, environment.id,
                                    static_cast<float>(width) / static_cast<float>(height));
        scene.Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor =
            engine::Color(environment.colors.background, 1.0f);
        sceneRenderer.Collect(scene);  // builds and uploads the meshes this skin needs
        target->Bind();
        sceneRenderer.Draw({width, height});  // the first frame also pays for the driver's warm-up
        // The clock covers the second draw and the read back; saving the PNG comes after it is
        // stopped.
        const auto start = std::chrono::steady_clock::now();
        sceneRenderer.Draw({width, height});
        const render::Image image = target->Read();  // waits for the GPU, so the time is the whole frame
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string path = out + "/art-preview-" + std::to_string(i) + ".png";
        if (!render::SavePng(path, image)) {
            return 1;
        }
        std::printf("%s: %s on %s, %d draw calls, %d triangles, %.1f ms\n", path.c_str(),
                    carSkins[i].name.c_str(), environment.name.c_str(), renderer->Stats().drawCalls,
                    renderer->Stats().triangles, ms);
    }
    // The icons side by side in one strip.
    constexpr int kIcon = 96;
    const render::Icon icons[] = {render::Icon::Coin, render::Icon::Clock,    render::Icon::Moves,
                                  render::Icon::Star, render::Icon::Video,    render::Icon::Lock,
                                  render::Icon::Hand, render::Icon::Character};
    render::Image strip;
    // Eight icons of 96 pixels make a strip 768 wide and 96 high.
    strip.width = kIcon * static_cast<int>(std::size(icons));
    strip.height = kIcon;
    strip.rgba.assign(static_cast<std::size_t>(strip.width) * kIcon * 4, 0);
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        const render::Image icon = render::PaintIcon(icons[i], kIcon);
        for (int y = 0; y < kIcon; ++y) {
            // Rows are copied one at a time because a strip row is longer than an icon row. For
            // icon 2, row 1, the source starts at byte 1 * 96 * 4 = 384 and the destination at (1
            // * 768 + 2 * 96) * 4 = 3840. This relies on each icon being exactly kIcon pixels
            // square with four bytes per pixel.
            std::copy_n(icon.rgba.begin() + static_cast<std::ptrdiff_t>(y * kIcon * 4), kIcon * 4,
                        strip.rgba.begin() +
                            static_cast<std::ptrdiff_t>((y * strip.width + static_cast<int>(i) * kIcon) * 4));
        }
    }
    return render::SavePng(out + "/icons.png", strip) ? 0 : 1;
}
