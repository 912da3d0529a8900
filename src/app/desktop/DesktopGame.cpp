#include "app/desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessGame.h"
#include "app/desktop/FramePacer.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/UIDrawList.h"
#include "game/ui/SetFPS.h"
#include "render/Gl.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/PngFile.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "render/audio/MixerAudioBackend.h"
#include "render/input/SdlInput.h"
#include "render/ui/UiRenderer.h"

namespace app {
namespace {

constexpr const char* kSource = "DesktopGame";
constexpr int kDefaultFrameRate = 60;
// In the background nothing moves; a few frames a second keep the window painted without
// spinning a core (a minimised window's swap may not wait for vsync).
constexpr int kPausedFrameRate = 10;

// What draws a frame: the 3D pass of the scene, then its UI over it.
struct FrameDrawer {
    render::SceneRenderer& scene;
    render::UiRenderer& ui;

    void Draw(const engine::Scene& current, glm::ivec2 size) {
        scene.Collect(current);
        scene.Draw(size);
        ui.Draw(engine::CollectUIDrawList(current), size, scene.HasCamera() ? &scene.Camera() : nullptr);
    }
};

void SayHowToGetAWindow() {
    std::fprintf(stderr,
                 "zelbar: no window could be opened (no display, or no OpenGL 3.3). Run it on a desktop, "
                 "under a virtual display (xvfb-run -a zelbar ...), or without a window: zelbar --headless\n");
}

}  // namespace

int TargetFrameRate(int customFrames) {
    return customFrames > 0 ? customFrames : 30;
}

int RunDesktopGame(const CommandLine& line) {
    const bool screenshot = !line.screenshotFile.empty();
    render::WindowConfig config;
    config.hidden = screenshot;
    config.vsync = !screenshot;
    std::unique_ptr<render::Window> window = render::Window::Create(config);
    if (!window) {
        SayHowToGetAWindow();
        return 1;
    }
    std::unique_ptr<render::Renderer> renderer = render::Renderer::Create();
    GameSession session(SessionOptions{ResolveDataDir(line.dataDir), line.assetsDir, line.seed});
    std::unique_ptr<render::UiRenderer> ui = render::UiRenderer::Create(session.assetsDir() + "/ui");
    if (!renderer || !ui) {
        SayHowToGetAWindow();
        return 1;
    }
    render::MeshLibrary meshes(render::SkinCatalog::LoadFolder(session.assetsDir() + "/skins"));
    render::SceneRenderer sceneRenderer(*renderer, meshes);
    FrameDrawer drawer{sceneRenderer, *ui};

    engine::Runtime& runtime = session.runtime();
    runtime.services().Add<engine::AudioBackend>(std::make_unique<render::MixerAudioBackend>());
    engine::ScreenMetrics* screen = runtime.services().Get<engine::ScreenMetrics>();
    if (screen == nullptr) {
        screen = &runtime.services().Emplace<engine::ScreenMetrics>();
    }
    glm::ivec2 size = window->DrawableSize();
    screen->SetSize(size.x, size.y);
    const HeadlessApplication& application = HeadlessApplication::Install(runtime);
    render::SdlInput input(*window, engine::InputSystem::Install(runtime), runtime, !screenshot);

    std::unique_ptr<render::OffscreenTarget> target;
    if (screenshot) {
        target = render::OffscreenTarget::Create(size, window->Samples() > 0 ? window->Samples() : 4);
        if (!target) {
            return 1;
        }
    }
    StartGameScene(session, line.lang);

    FramePacer pacer;
    bool vsync = config.vsync;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1;; ++frame) {
        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            const render::SdlEventOutcome outcome = input.Handle(event);
            if (outcome == render::SdlEventOutcome::Quit) {
                quit = true;
            } else if (outcome == render::SdlEventOutcome::Resized && !screenshot) {
                size = window->DrawableSize();
                screen->SetSize(size.x, size.y);
            }
        }
        if (quit) {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        runtime.Frame(screenshot ? runtime.frameTime() : std::chrono::duration<double>(now - last).count());
        last = now;
        if (application.quitRequested()) {
            break;
        }

        if (screenshot) {
            target->Bind();
            drawer.Draw(runtime.scene(), size);
            if (frame >= line.frames) {
                return render::SavePng(line.screenshotFile, target->Read()) ? 0 : 1;
            }
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawer.Draw(runtime.scene(), size);
        window->Swap();

        // The game's frame-rate setting turns vsync off and holds its own rate.
        const auto* setting = runtime.scene().FindObjectOfType<game::SetFPS>();
        const bool wantsVsync = setting == nullptr;
        if (wantsVsync != vsync) {
            window->SetVsync(wantsVsync);
            vsync = wantsVsync;
        }
        if (runtime.applicationPaused()) {
            pacer.Wait(kPausedFrameRate);
        } else {
            pacer.Wait(setting != nullptr ? TargetFrameRate(setting->CustomFrames) : (vsync ? 0 : kDefaultFrameRate));
        }
    }
    engine::Log::Info(kSource, "the window closed");
    return 0;
}

}  // namespace app
