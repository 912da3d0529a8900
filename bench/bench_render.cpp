// What one frame costs the renderer on this machine's GL (Mesa's software renderer on a
// machine without a GPU):
//   - the sample lot's 3D pass at the game's 540 x 960 portrait size, with and without 4x
//     multisampling, and the UI pass over it with a HUD's worth of panels and text; each
//     iteration waits for the GPU (glFinish), so the time is the whole frame;
//   - the real Game scene on its largest level at 1080 x 1920 and 1366 x 768, with 4x, 2x and no
//     multisampling: the CPU time of one frame on the main thread, the game's update and the draw
//     submission (the GPU's own work is waited for outside the measured time), the whole frame
//     with that wait in CPU time of all threads (all_threads_cpu_ms) and the memory the process
//     then holds (resident_mb); and the game's own part of it alone (the update and reading the
//     scene, no GL);
//   - the time from the zelbar program's start to its first frame on the screen (its own log
//     line), starting the program afresh each iteration.
// Runs without a display under SDL_VIDEODRIVER=offscreen (set here when nothing is set).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/LargestLevelInPlay.h"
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
#include "render/Gl.h"
#include "render/MeshLibrary.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SampleLot.h"
#include "render/SceneMeshes.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "render/ui/UiRenderer.h"

namespace {

constexpr glm::ivec2 kSize{540, 960};

// The CPU time every thread of the process has used so far, in milliseconds.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A figure of /proc/self/status in kilobytes ("VmRSS:", what the process holds now; "VmHWM:",
// the most it held), in megabytes.
double MemoryMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0.0;
}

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

constexpr glm::ivec2 kPhone{1080, 1920};

// A fresh session on its own data folder with the largest level in play on a `screen` of that
// many pixels; the folder goes with it.
class LargestLevelSession {
public:
    explicit LargestLevelSession(glm::ivec2 screen = kPhone)
        : data_(std::filesystem::temp_directory_path() / ("zelbar-bench-render-" + std::to_string(getpid()))),
          session_(Options(data_)),
          level_(app::StartLargestLevelInPlay(session_, screen, error_)) {}
    ~LargestLevelSession() { std::filesystem::remove_all(data_); }

    app::GameSession& session() { return session_; }
    int level() const { return level_; }  // < 0 when it did not start
    const std::string& error() const { return error_; }

private:
    static app::SessionOptions Options(const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        app::SessionOptions options;
        options.dataDir = data.string();
        options.seed = 1;
        return options;
    }

    engine::CaptureLog quiet_;
    std::filesystem::path data_;
    std::string error_;
    app::GameSession session_;
    int level_;
};

void BM_LargestLevelFrameCpu(benchmark::State& state) {
    if (GlWindow() == nullptr) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const int samples = static_cast<int>(state.range(0));
    const glm::ivec2 size(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const std::unique_ptr<render::OffscreenTarget> target = render::OffscreenTarget::Create(size, samples);
    LargestLevelSession game(size);
    if (game.level() < 0) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    app::GameSession& session = game.session();
    render::MeshLibrary meshes(render::SkinCatalog::LoadFolder(session.assetsDir() + "/skins"));
    const std::unique_ptr<render::Renderer> renderer = render::Renderer::Create();
    const std::unique_ptr<render::UiRenderer> ui = render::UiRenderer::Create(session.assetsDir() + "/ui");
    render::SceneRenderer sceneRenderer(*renderer, meshes);
    engine::Runtime& runtime = session.runtime();
    auto frame = [&] {
        runtime.Frame(1.0 / 60.0);
        target->Bind();
        sceneRenderer.Collect(runtime.scene());
        sceneRenderer.Draw(size);
        ui->Draw(engine::CollectUIDrawList(runtime.scene()), size, &sceneRenderer.Camera());
    };
    frame();  // uploads meshes, sprites and glyphs once
    glFinish();
    // The GPU's part (a software renderer's threads) is waited for outside the measured time;
    // what the whole frame costs every thread of the process, that wait included, is a figure
    // of its own (CPU time, so a busy machine does not inflate it as it does wall time).
    double allThreads = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuMilliseconds();
        frame();
        state.PauseTiming();
        glFinish();
        allThreads += ProcessCpuMilliseconds() - start;
        state.ResumeTiming();
    }
    state.counters["all_threads_cpu_ms"] =
        allThreads / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // A driver fills a target's buffers as it first draws into them, so what multisampling costs
    // in memory shows as the difference between these figures of runs made one case at a time.
    state.counters["resident_mb"] = MemoryMegabytes("VmRSS:");
    state.counters["level"] = game.level() + 1;
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["ui_draw_calls"] = ui->Stats().drawCalls;
}
// With 4x, 2x and no multisampling, on a tall phone and on a laptop's landscape screen.
BENCHMARK(BM_LargestLevelFrameCpu)
    ->ArgNames({"samples", "width", "height"})
    ->ArgsProduct({{4, 2, 0}, {1080}, {1920}})
    ->ArgsProduct({{4, 2, 0}, {1366}, {768}})
    ->Unit(benchmark::kMillisecond);

// The game's own part of that frame, without GL: the update, and reading the scene into what the
// two passes draw.
void BM_LargestLevelGameCpu(benchmark::State& state) {
    LargestLevelSession game;
    if (game.level() < 0) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    engine::Runtime& runtime = game.session().runtime();
    std::vector<render::SceneMesh> shown;
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(render::CollectSceneMeshes(runtime.scene(), shown));
        benchmark::DoNotOptimize(engine::CollectUIDrawList(runtime.scene()));
    }
    state.counters["pieces"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_LargestLevelGameCpu)->Unit(benchmark::kMicrosecond);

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
