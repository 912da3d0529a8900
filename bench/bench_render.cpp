// What one frame costs the renderer on this machine's GL (Mesa's software renderer on a
// machine without a GPU):
//   - the sample lot's 3D pass at the game's 540 x 960 portrait size, with and without 4x
//     multisampling, and the UI pass over it with a HUD's worth of panels and text; each
//     iteration waits for the GPU (glFinish), so the time is the whole frame;
//   - the real Game scene on its largest level at 1080 x 1920 with 4x multisampling: the CPU time
//     of one frame on the main thread, the game's update and the draw submission (the GPU's own
//     work is waited for outside the measured time);
//   - the time from the zelbar program's start to its first frame on the screen (its own log
//     line), starting the program afresh each iteration.
// Runs without a display under SDL_VIDEODRIVER=offscreen (set here when nothing is set).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/desktop/DesktopGame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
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
#include "game/level/LevelObjectsSpawner.h"
#include "kit/Level.h"
#include "kit/PrefsSettings.h"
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
        // The display it is given (run it under xvfb-run to count the X server's part), else none.
        if (getenv("DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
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

// The level of the database with the most cells (the most pieces among equals).
int LargestLevel(const kit::LevelDatabase& levels) {
    int best = 0;
    long bestCells = -1;
    std::size_t bestPieces = 0;
    for (int i = 0; i < levels.LevelsCount(); ++i) {
        const kit::Level& level = *levels.GetLevel(i);
        const long cells = static_cast<long>(level.Size().x) * level.Size().y;
        const std::size_t pieces = level.MovableObjects().size() + level.Obstacles().size();
        if (cells > bestCells || (cells == bestCells && pieces > bestPieces)) {
            best = i;
            bestCells = cells;
            bestPieces = pieces;
        }
    }
    return best;
}

void BM_LargestLevelFrameCpu(benchmark::State& state) {
    if (GlWindow() == nullptr) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    constexpr glm::ivec2 kPhone{1080, 1920};
    engine::CaptureLog quiet;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zelbar-bench-render-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        app::SessionOptions options;
        options.dataDir = data.string();
        options.seed = 1;
        app::GameSession session(options);
        const int level = LargestLevel(session.levelDatabase());
        session.settings().SetInt(kit::PrefsSettings::Key::CurrentLevelID, level);
        session.settings().SetInt(kit::PrefsSettings::Key::ActualLevelID, level);
        engine::ScreenMetrics* screen = session.runtime().services().Get<engine::ScreenMetrics>();
        if (screen == nullptr) {
            screen = &session.runtime().services().Emplace<engine::ScreenMetrics>();
        }
        screen->SetSize(kPhone.x, kPhone.y);
        app::InstallHeadlessHost(session);
        app::StartGameScene(session, "en");
        // Past the first launch's popups, then the first tap; the pieces bounce in.
        app::StateReporter reporter(session);
        std::FILE* sink = std::fopen("/dev/null", "w");
        app::ScriptRunner runner(session, reporter, sink);
        const int code = runner.Run(app::ParseScript("advance 0.5\nclick onEnClick\nadvance 1\n"
                                                     "click onClickCloseTutorial\nadvance 1\n"
                                                     "down 540 1000\nup 540 1000\nadvance 3\n")
                                        .commands);
        std::fclose(sink);
        if (code != app::ScriptRunner::kDone || game::LevelObjectsSpawner::InMapCars() == 0) {
            state.SkipWithError(("the level did not start: " + runner.error()).c_str());
            return;
        }
        render::MeshLibrary meshes(render::SkinCatalog::LoadFolder(session.assetsDir() + "/skins"));
        const std::unique_ptr<render::Renderer> renderer = render::Renderer::Create();
        const std::unique_ptr<render::UiRenderer> ui =
            render::UiRenderer::Create(session.assetsDir() + "/ui");
        const std::unique_ptr<render::OffscreenTarget> target = render::OffscreenTarget::Create(kPhone, 4);
        render::SceneRenderer sceneRenderer(*renderer, meshes);
        engine::Runtime& runtime = session.runtime();
        auto frame = [&] {
            runtime.Frame(1.0 / 60.0);
            target->Bind();
            sceneRenderer.Collect(runtime.scene());
            sceneRenderer.Draw(kPhone);
            ui->Draw(engine::CollectUIDrawList(runtime.scene()), kPhone, &sceneRenderer.Camera());
        };
        frame();  // uploads meshes, sprites and glyphs once
        glFinish();
        for (auto _ : state) {
            frame();
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        state.counters["level"] = level + 1;
        state.counters["draw_calls"] = renderer->Stats().drawCalls;
        state.counters["ui_draw_calls"] = ui->Stats().drawCalls;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LargestLevelFrameCpu)->Unit(benchmark::kMillisecond);

// Starts zelbar in its window and waits for its "first frame on screen" line, then closes it.
// The milliseconds from the fork to that line (the program's own figure leaves out loading its
// shared libraries), or a negative number when it never showed a frame.
double StartToFirstFrame(const std::string& dataDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1.0;
    }
    const auto forked = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        // The display it is given (run it under xvfb-run to count the X server's part), else none.
        if (getenv("DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(ZELBAR_BINARY, ZELBAR_BINARY, "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::FILE* output = fdopen(pipeEnds[0], "r");
    double ms = -1.0;
    char line[1024];
    const std::string marker = app::kFirstFrameLine;
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        const std::string text = line;
        if (const auto at = text.find(marker); at != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - forked).count();
            break;
        }
    }
    kill(child, SIGTERM);  // SDL turns it into a close of the window
    if (output != nullptr) {
        std::fclose(output);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return ms;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zelbar-bench-start-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);  // a first launch each time
        const double ms = StartToFirstFrame(data.string());
        if (ms < 0.0) {
            state.SkipWithError("zelbar showed no frame (no OpenGL here?)");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
