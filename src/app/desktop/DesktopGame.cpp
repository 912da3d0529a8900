#include "app/desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/DeveloperPanel.h"
#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/desktop/DesktopUrlOpener.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/VideoDisplay.h"
#include "engine/AdOverlay.h"
#include "engine/AssetPath.h"
#include "engine/FrameRate.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/UIDrawList.h"
#include "platform/StoreLauncher.h"
#include "render/Gl.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/PngFile.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "render/audio/MixerAudioBackend.h"
#include "render/input/SdlInput.h"
#include "render/ui/AdOverlayView.h"
#include "render/ui/SkinPictures.h"
#include "render/ui/UiRenderer.h"
#include "services/RecordingStoreLauncher.h"
#include "services/SimulatedAdDevice.h"

namespace app {
namespace {

constexpr const char* kSource = "DesktopGame";
// Taken while the program is loaded, before main: the start the first frame is measured from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

void SayHowToGetAWindow() {
    std::fprintf(
        stderr,
        "zelbar: no window could be opened (no display, or no OpenGL 3.3). Run it on a desktop, "
        "under a virtual display (xvfb-run -a zelbar ...), or without a window: zelbar --headless\n");
}

// The window and what draws into it: the 3D pass of the scene, then its UI over it.
struct Display {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<render::UiRenderer> ui;
    std::unique_ptr<render::MeshLibrary> meshes;
    std::unique_ptr<render::SceneRenderer> scene;
    std::unique_ptr<render::SkinPictures> skinPictures;
    std::unique_ptr<render::AdOverlayView> adOverlay;  // made at the first frame that shows an ad

    // nullptr, with the message that says how to get a window, when there is none to be had.
    static std::unique_ptr<Display> Open(const render::WindowConfig& config, const std::string& assetsDir,
                                         const kit::SkinFiles& skins) {
        auto display = std::make_unique<Display>();
        display->window = render::Window::Create(config);
        if (display->window) {
            display->renderer = render::Renderer::Create();
            display->ui = render::UiRenderer::Create(engine::AssetPathInside(assetsDir, "ui", kSource));
        }
        if (!display->renderer || !display->ui) {
            SayHowToGetAWindow();
            return nullptr;
        }
        display->meshes = std::make_unique<render::MeshLibrary>(render::SkinCatalog(skins));
        display->scene = std::make_unique<render::SceneRenderer>(*display->renderer, *display->meshes);
        display->skinPictures = std::make_unique<render::SkinPictures>(*display->renderer, *display->meshes);
        display->ui->Sprites().AddPainter(render::SkinPictures::kPrefix,
                                          [pictures = display->skinPictures.get()](const std::string& name) {
                                              return pictures->Paint(name);
                                          });
        return display;
    }

    void Draw(engine::Runtime& runtime, glm::ivec2 size) {
        const engine::Scene& current = runtime.scene();
        scene->Collect(current);
        scene->Draw(size);
        ui->Draw(engine::CollectUIDrawList(current), size, scene->HasCamera() ? &scene->Camera() : nullptr);
        // What the phone shows over the game: an ad and the banners.
        const auto* ads = runtime.services().Get<engine::AdOverlay>();
        if (ads != nullptr && (ads->FullScreen() || !ads->banners.empty())) {
            if (!adOverlay) {
                adOverlay = std::make_unique<render::AdOverlayView>(runtime);
            }
            ui->Draw(adOverlay->DrawList(*ads), size, nullptr);
        }
    }
};

// What the window gives the game: sound, the screen size, input, the quit request and a browser.
struct Host {
    GameSession& session;
    engine::ScreenMetrics* screen = nullptr;
    HeadlessApplication* application = nullptr;
    std::unique_ptr<render::SdlInput> input;

    Host(GameSession& owner, const render::Window& window, bool followFocus) : session(owner) {
        engine::Runtime& runtime = session.runtime();
        runtime.services().Add<engine::AudioBackend>(std::make_unique<render::MixerAudioBackend>());
        screen = runtime.services().Get<engine::ScreenMetrics>();
        if (screen == nullptr) {
            screen = &runtime.services().Emplace<engine::ScreenMetrics>();
        }
        FollowWindow(window);
        application = &HeadlessApplication::Install(runtime);
        auto& browser = runtime.services().Add<platform::UrlOpener>(std::make_unique<DesktopUrlOpener>());
        runtime.services().Add<platform::StoreLauncher>(std::make_unique<services::RecordingStoreLauncher>(
            session.buildSettings().applicationId, &browser));
        input = std::make_unique<render::SdlInput>(window, engine::InputSystem::Install(runtime), runtime,
                                                   followFocus);
    }

    // The screen the game lays out, projects and takes pointers in is the window's drawable, read
    // again every frame: that covers the start, every resize and a move to a screen of another
    // DPI (which changes the drawable without resizing the window).
    void FollowWindow(const render::Window& window) {
        const glm::ivec2 size = window.DrawableSize();
        const glm::ivec2 points = window.PointSize();
        screen->SetSize(size.x, size.y);
        screen->SetPixelsPerPoint(points.x > 0 ? static_cast<float>(size.x) / static_cast<float>(points.x)
                                               : 1.0f);
    }

    // Hands the pending SDL events to the game; false when the window was closed.
    bool PollEvents(const render::Window& window) {
        bool open = true;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (input->Handle(event)) {
                case render::SdlEventOutcome::Quit:
                    open = false;
                    break;
                case render::SdlEventOutcome::PrintState:
                    PrintState();
                    break;
                case render::SdlEventOutcome::ToggleDeveloperPanel:
                    if (!ToggleDeveloperPanel()) {
                        engine::Log::Warning(kSource, "this scene has no developer panel");
                    }
                    break;
                case render::SdlEventOutcome::None:
                    break;
            }
        }
        FollowWindow(window);
        return open;
    }

    // The scripts' state line, for tests and bug reports watching the window; what it reports
    // "since the previous line" is since the previous F9. Its log is empty: the window's log
    // goes to standard error as it is written.
    void PrintState() {
        if (!reporter) {
            reporter.emplace(session, StateReporter::LogLines::ToStandardError);
        }
        std::printf("%s\n", reporter->Line().c_str());
        std::fflush(stdout);
    }
    std::optional<StateReporter> reporter;
};

// Where a frame is drawn: the window itself, or, at a render scale, an offscreen target of the
// scaled drawable that is then shown scaled to the window.
class FrameTarget {
public:
    // The window itself has none at a render scale (Window.h).
    static constexpr int kScaledSamples = 4;

    explicit FrameTarget(const render::Window& window) : window_(window) {}

    // Binds the target for a frame of the window's drawable size; false when the driver cannot
    // make the scaled target (the frame is then skipped, with the driver's log line).
    bool Begin() {
        const glm::ivec2 size = window_.DrawableSize();
        if (window_.RenderScale() == 1.0f) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        if (!scaled_ || scaled_->Size() != size) {
            scaled_ = render::OffscreenTarget::Create(size, kScaledSamples);
        }
        if (!scaled_) {
            return false;
        }
        scaled_->Bind();
        return true;
    }

    void End() {
        if (window_.RenderScale() != 1.0f && scaled_) {
            scaled_->Present(window_.FramebufferSize());
        }
    }

private:
    const render::Window& window_;
    std::unique_ptr<render::OffscreenTarget> scaled_;
};

// N frames of the fixed frame time into an offscreen target, the last one saved.
int RunScreenshot(GameSession& session, Display& display, Host& host, const CommandLine& line) {
    engine::Runtime& runtime = session.runtime();
    const glm::ivec2 size = display.window->DrawableSize();
    const int samples = display.window->Samples() > 0 ? display.window->Samples() : 4;
    const std::unique_ptr<render::OffscreenTarget> target = render::OffscreenTarget::Create(size, samples);
    if (!target) {
        return 1;
    }
    for (int frame = 1; frame <= line.frames; ++frame) {
        host.PollEvents(*display.window);
        runtime.Frame(runtime.frameTime());
        target->Bind();
        display.Draw(runtime, size);
        // Nothing is shown, so nothing would make a software renderer finish a frame before the
        // picture is read: every frame's work would pile up in memory (gigabytes for a few
        // hundred frames of a large level).
        glFinish();
        if (host.application->quitRequested()) {
            break;
        }
    }
    return render::SavePng(line.screenshotFile, target->Read()) ? 0 : 1;
}

// The bot plays in the window: every frame it steps is drawn and shown (at the display's pace
// where it has vsync), and closing the window stops it as a quit of the game would.
int RunAutoplay(GameSession& session, Display& display, Host& host, const CommandLine& line) {
    engine::Runtime& runtime = session.runtime();
    FrameTarget target(*display.window);
    const engine::Runtime::SystemId drawing = runtime.AddSystem(engine::FramePhase::Render, 0, "window", [&] {
        if (!host.PollEvents(*display.window)) {
            host.application->Quit();
            return;
        }
        if (target.Begin()) {
            display.Draw(runtime, display.window->DrawableSize());
            target.End();
        }
        display.window->Swap();
    });
    const int code = PlayAutoplay(session, line);
    runtime.RemoveSystem(drawing);
    return host.application->quitRequested() ? 0 : code;
}

// The game on the real clock until the window closes or the game quits.
int RunInteractive(GameSession& session, Display& display, Host& host) {
    engine::Runtime& runtime = session.runtime();
    FramePacer pacer;
    bool wantedVsync = true;  // as the window was opened
    bool presented = false;
    auto last = std::chrono::steady_clock::now();
    FrameTarget target(*display.window);
    while (host.PollEvents(*display.window)) {
        const auto now = std::chrono::steady_clock::now();
        runtime.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (host.application->quitRequested()) {
            break;
        }
        if (target.Begin()) {
            display.Draw(runtime, display.window->DrawableSize());
            target.End();
        }
        display.window->Swap();
        if (!presented) {
            presented = true;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
                    .count();
            engine::Log::Info(kSource,
                              std::string(kFirstFrameLine) + " " + std::to_string(std::lround(ms)) + " ms");
        }

        // The game's frame-rate setting (SetFPS) turns vsync off and holds its own rate; until
        // it runs, the display's refresh does, or the default rate where the driver has no vsync.
        const engine::FrameRate& rate = engine::FrameRate::Of(runtime);
        if (const bool wantsVsync = FramePacer::WantsVsync(rate); wantsVsync != wantedVsync) {
            display.window->SetVsync(wantsVsync);
            wantedVsync = wantsVsync;
        }
        pacer.Wait(FramePacer::FramesPerSecond(rate, runtime.applicationPaused(), display.window->Vsync()));
    }
    engine::Log::Info(kSource, "the window closed");
    return 0;
}

}  // namespace

int RunDesktopGame(const CommandLine& line) {
    // A bad script stops the run before any window opens, as it does headless.
    std::optional<std::vector<ScriptCommand>> script;
    if (!line.scriptFile.empty()) {
        script = ReadCommandLineScript(line);
        if (!script) {
            return ScriptRunner::kBadScript;
        }
    }
    const std::unique_ptr<VideoDisplay> video = VideoDisplay::Open();
    if (!video) {
        return 1;
    }
    const bool screenshot = !line.screenshotFile.empty();
    render::WindowConfig config;
    config.hidden = screenshot;
    config.vsync = !screenshot;
    if (line.windowWidth > 0) {
        config.width = line.windowWidth;
        config.height = line.windowHeight;
    }
    config.renderScale = line.renderScale;
    GameSession session(SessionOptionsOf(line));
    const std::unique_ptr<Display> display = Display::Open(config, session.assetsDir(), session.skinFiles());
    if (!display) {
        return 1;
    }
    Host host(session, *display->window, !screenshot);

    if (line.autoplayLevels && !script) {
        if (const int code = RunAutoplay(session, *display, host, line); code != 0 || !screenshot) {
            return code;
        }
        return RunScreenshot(session, *display, host, line);
    }
    if (!script) {
        // A person at the window closes each ad with its close button.
        if (auto* ads = session.runtime().services().Get<services::SimulatedAdDevice>()) {
            ads->settings().close = services::AdSimulationSettings::Close::ByPlayer;
        }
        if (line.developer) {
            OpenDeveloperPanelOnEveryLoad(session.runtime());
        }
        StartGameScene(session, line.lang);
    } else {
        // The script plays first, on its own frames of game time, undrawn; the window (or the
        // screenshot) then shows where it left the game.
        if (const int code = PlayScript(session, line, *script); code != ScriptRunner::kDone) {
            return code;
        }
        if (host.application->quitRequested()) {
            return 0;
        }
    }
    return screenshot ? RunScreenshot(session, *display, host, line)
                      : RunInteractive(session, *display, host);
}

}  // namespace app
