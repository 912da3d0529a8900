#include "app/desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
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
#include "app/desktop/StartupPhases.h"
#include "app/desktop/StillFrames.h"
#include "app/desktop/VideoDisplay.h"
#include "app/display/GameDisplay.h"
#include "engine/FrameRate.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/StoreLauncher.h"
#include "render/Gl.h"
#include "render/MultisampleChoice.h"
#include "render/OffscreenTarget.h"
#include "render/PngFile.h"
#include "render/Window.h"
#include "render/audio/MixerAudioBackend.h"
#include "render/input/SdlInput.h"
#include "services/RecordingStoreLauncher.h"
#include "services/SimulatedAdDevice.h"

namespace app {
namespace {

constexpr const char* kSource = "DesktopGame";
// Taken while the program is loaded, before main: the start the first frame is measured from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SayHowToGetAWindow() {
    std::fprintf(
        stderr,
        "zelbar: no window could be opened (no display, or no OpenGL 3.3). Run it on a desktop, "
        "under a virtual display (xvfb-run -a zelbar ...), or without a window: zelbar --headless\n");
}

// The window and what draws into it.
struct Display {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<GameDisplay> view;
    int samples = 0;  // what the window's frames are drawn with (MultisampleChoice.h)

    // The window and its GL context; nullptr, with the message that says how to get a window,
    // when there is none to be had. The renderers come once the game data is read (AddRenderers).
    // `requestedSamples`: the command line's --msaa, or render::kAutomaticSamples.
    static std::unique_ptr<Display> OpenWindow(const render::WindowConfig& config, int requestedSamples) {
        auto display = std::make_unique<Display>();
        display->window = render::Window::Create(config);
        if (!display->window) {
            SayHowToGetAWindow();
            return nullptr;
        }
        display->samples = render::ChooseSamplesForCurrentContext(requestedSamples);
        return display;
    }

    // False, with the message that says how to get a window, when the driver cannot draw.
    bool AddRenderers(const std::string& assetsDir, const kit::SkinFiles& skins) {
        view = GameDisplay::Create(assetsDir, skins);
        if (!view) {
            SayHowToGetAWindow();
            return false;
        }
        return true;
    }
};

// What the window gives the game: sound, the screen size, input, the quit request and a browser.
struct Host {
    GameSession& session;
    engine::ScreenMetrics* screen = nullptr;
    HeadlessApplication* application = nullptr;
    render::MixerAudioBackend* sound = nullptr;
    std::unique_ptr<render::SdlInput> input;

    Host(GameSession& owner, const render::Window& window, bool followFocus) : session(owner) {
        engine::Runtime& runtime = session.runtime();
        auto mixer = std::make_unique<render::MixerAudioBackend>();
        sound = mixer.get();
        runtime.services().Add<engine::AudioBackend>(std::move(mixer));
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
            ++eventsSinceTaken;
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

    // The events PollEvents handed over since the last call.
    int TakeEventCount() { return std::exchange(eventsSinceTaken, 0); }
    int eventsSinceTaken = 0;
};

// Where a frame is drawn: the window itself, or, multisampled or at a render scale, an offscreen
// target of the drawable's size that is then resolved and shown scaled to the window. The window
// has no samples of its own: how many are worth it is known only once its context tells the
// driver (MultisampleChoice.h).
class FrameTarget {
public:
    FrameTarget(const render::Window& window, int samples) : window_(window), samples_(samples) {}

    // Binds the target for a frame of the window's drawable size; false when the driver cannot
    // make the offscreen target (the frame is then skipped, with the driver's log line).
    bool Begin() {
        const glm::ivec2 size = window_.DrawableSize();
        if (!Offscreen()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        if (!offscreen_ || offscreen_->Size() != size) {
            offscreen_ = render::OffscreenTarget::Create(size, samples_);
        }
        if (!offscreen_) {
            return false;
        }
        offscreen_->Bind();
        return true;
    }

    void End() {
        if (Offscreen() && offscreen_) {
            offscreen_->Present(window_.FramebufferSize());
        }
    }

private:
    bool Offscreen() const { return samples_ > 0 || window_.RenderScale() != 1.0f; }

    const render::Window& window_;
    int samples_;
    std::unique_ptr<render::OffscreenTarget> offscreen_;
};

// A still picture costs one frame, so it is drawn with 4x unless --msaa asks otherwise, whatever
// the driver: the pictures stay alike from one machine to the next.
constexpr int kScreenshotSamples = 4;

// N frames of the fixed frame time into an offscreen target, the last one saved.
int RunScreenshot(GameSession& session, Display& display, Host& host, const CommandLine& line) {
    engine::Runtime& runtime = session.runtime();
    const glm::ivec2 size = display.window->DrawableSize();
    const int samples = line.samples.value_or(kScreenshotSamples);
    const std::unique_ptr<render::OffscreenTarget> target = render::OffscreenTarget::Create(size, samples);
    if (!target) {
        return 1;
    }
    for (int frame = 1; frame <= line.frames; ++frame) {
        host.PollEvents(*display.window);
        runtime.Frame(runtime.frameTime());
        target->Bind();
        display.view->Draw(runtime, size);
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
    FrameTarget target(*display.window, display.samples);
    const engine::Runtime::SystemId drawing = runtime.AddSystem(engine::FramePhase::Render, 0, "window", [&] {
        if (!host.PollEvents(*display.window)) {
            host.application->Quit();
            return;
        }
        if (target.Begin()) {
            display.view->Draw(runtime, display.window->DrawableSize());
            target.End();
        }
        display.window->Swap();
    });
    const int code = PlayAutoplay(session, line);
    runtime.RemoveSystem(drawing);
    return host.application->quitRequested() ? 0 : code;
}

// Waits for the next event, or until the end of this frame's slot at `framesPerSecond`.
void WaitForEventOrSlot(FramePacer& pacer, int framesPerSecond) {
    const auto now = FramePacer::Clock::now();
    const auto end = pacer.NextSlotEnd(framesPerSecond, now);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    }
}

// The game on the real clock until the window closes or the game quits. A frame whose picture
// is the one on the screen is not drawn again, and a still game runs at a low rate (StillFrames).
int RunInteractive(GameSession& session, Display& display, Host& host, StartupPhases& phases,
                   double gameDataMs) {
    engine::Runtime& runtime = session.runtime();
    FramePacer pacer;
    StillFrames stillness;
    bool wantedVsync = true;  // as the window was opened
    bool presented = false;
    long framesRun = 0;
    long framesDrawn = 0;
    const auto begin = std::chrono::steady_clock::now();
    auto last = begin;
    FrameTarget target(*display.window, display.samples);
    while (host.PollEvents(*display.window)) {
        const bool eventsArrived = host.TakeEventCount() > 0;
        const auto now = std::chrono::steady_clock::now();
        runtime.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (host.application->quitRequested()) {
            break;
        }
        ++framesRun;
        const glm::ivec2 size = display.window->DrawableSize();
        const bool draw =
            stillness.ShouldDraw(display.view->Collect(runtime, size), eventsArrived || !presented,
                                 std::chrono::duration<double>(now - begin).count());
        if (draw) {
            if (target.Begin()) {
                display.view->DrawCollected(size);
                target.End();
            }
            display.window->Swap();
            ++framesDrawn;
        }
        if (!presented) {
            presented = true;
            phases.Mark("first frame");
            host.sound->StartOpening();
            // The CPU time (all threads) beside the wall time: on a loaded machine it is the steadier figure.
            const double cpuMs = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
            engine::Log::Info(kSource, std::string(kFirstFrameLine) + " " +
                                           std::to_string(std::lround(phases.TotalMilliseconds())) + " ms, " +
                                           std::to_string(std::lround(cpuMs)) + " ms of CPU (" +
                                           phases.Summary() + "; the game data took " +
                                           std::to_string(std::lround(gameDataMs)) + " beside the display)");
        }

        // The game's frame-rate setting (SetFPS) turns vsync off and holds its own rate; until
        // it runs, the display's refresh does, or the default rate where the driver has no vsync.
        // A frame not drawn has no swap to wait on.
        const engine::FrameRate& rate = engine::FrameRate::Of(runtime);
        if (const bool wantsVsync = FramePacer::WantsVsync(rate); wantsVsync != wantedVsync) {
            display.window->SetVsync(wantsVsync);
            wantedVsync = wantsVsync;
        }
        if (stillness.Still()) {
            WaitForEventOrSlot(pacer, StillFrames::kStillFrameRate);
        } else {
            pacer.Wait(FramePacer::FramesPerSecond(rate, runtime.applicationPaused(),
                                                   display.window->Vsync() && draw));
        }
    }
    engine::Log::Info(kSource, std::string(kWindowClosedLine) + " " + std::to_string(framesRun) +
                                   " frames, " + std::to_string(framesDrawn) + " drawn");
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
    config.multisample = false;  // FrameTarget draws multisampled where the driver makes it cheap
    StartupPhases phases(kProcessStart);
    phases.Mark("before main");
    // The game data (the stores, levels, skins, interface descriptions) is read on a thread while
    // the window and its GL context are made, most of which is the GL driver loading and waiting
    // on the display; the two meet before the renderers, which need the assets.
    std::unique_ptr<GameSession> owner;  // outlives the display, whose views hold its runtime
    double readingMs = 0.0;
    std::future<std::pair<std::unique_ptr<GameSession>, double>> reading =
        std::async(std::launch::async, [options = SessionOptionsOf(line)] {
            const auto begin = std::chrono::steady_clock::now();
            auto made = std::make_unique<GameSession>(options);
            return std::make_pair(std::move(made), MillisecondsSince(begin));
        });
    const std::unique_ptr<Display> display =
        Display::OpenWindow(config, line.samples.value_or(render::kAutomaticSamples));
    if (display) {
        const render::WindowOpeningTimes& opening = display->window->OpeningTimes();
        phases.Within("SDL video", opening.video);
        phases.Within("window", opening.window);
        phases.Within("GL context", opening.context);
        phases.Mark("display");
    }
    std::tie(owner, readingMs) = reading.get();
    if (!display) {
        return 1;
    }
    GameSession& session = *owner;
    phases.Mark("waiting for the game data");
    if (!display->AddRenderers(session.assetsDir(), session.skinFiles())) {
        return 1;
    }
    phases.Mark("renderers and assets");
    Host host(session, *display->window, !screenshot);
    phases.Mark("sound and input");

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
        phases.Mark("scene");
    } else {
        // The script plays first, on its own frames of game time, undrawn; the window (or the
        // screenshot) then shows where it left the game.
        if (const int code = PlayScript(session, line, *script); code != ScriptRunner::kDone) {
            return code;
        }
        if (host.application->quitRequested()) {
            return 0;
        }
        phases.Mark("script");
    }
    return screenshot ? RunScreenshot(session, *display, host, line)
                      : RunInteractive(session, *display, host, phases, readingMs);
}

}  // namespace app
