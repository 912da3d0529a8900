#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessUrlOpener.h"
#include "app/SceneState.h"
#include "app/display/GameDisplay.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/StoreLauncher.h"
#include "render/Gl.h"
#include "services/RecordingStoreLauncher.h"
#include "services/SimulatedAdDevice.h"

namespace app {
namespace {

constexpr const char* kSource = "WebGame";
constexpr const char* kCanvas = "#canvas";

// The page's WebGL 2 context on its canvas, current from here on; 0 when the browser has none.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE OpenCanvasContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context > 0) {
        emscripten_webgl_make_context_current(context);
    }
    return context;
}

// The canvas's drawing buffer follows its CSS size at the screen's density; the game lays out,
// projects and takes pointers in those pixels.
glm::ivec2 FollowCanvas(engine::ScreenMetrics& screen) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double density = emscripten_get_device_pixel_ratio();
    const glm::ivec2 size(std::max(1L, std::lround(cssWidth * density)),
                          std::max(1L, std::lround(cssHeight * density)));
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != size.x || height != size.y) {
        emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    }
    screen.SetSize(size.x, size.y);
    screen.SetPixelsPerPoint(static_cast<float>(density));
    return size;
}

class WebGame {
public:
    explicit WebGame(const CommandLine& line) : session_(SessionOptionsOf(line)) {}

    // False, logged, when the page gives no WebGL 2 context.
    bool Start() {
        if (OpenCanvasContext() <= 0) {
            engine::Log::Error(kSource, "this browser gives no WebGL 2 context: the game cannot be drawn");
            return false;
        }
        display_ = GameDisplay::Create(session_.assetsDir(), session_.skinFiles());
        if (!display_) {
            return false;
        }
        engine::Runtime& runtime = session_.runtime();
        screen_ = runtime.services().Get<engine::ScreenMetrics>();
        if (screen_ == nullptr) {
            screen_ = &runtime.services().Emplace<engine::ScreenMetrics>();
        }
        FollowCanvas(*screen_);
        application_ = &HeadlessApplication::Install(runtime);
        auto& browser = runtime.services().Add<platform::UrlOpener>(std::make_unique<HeadlessUrlOpener>());
        runtime.services().Add<platform::StoreLauncher>(std::make_unique<services::RecordingStoreLauncher>(
            session_.buildSettings().applicationId, &browser));
        engine::InputSystem::Install(runtime);
        // A person at the page closes each ad with its close button.
        if (auto* ads = runtime.services().Get<services::SimulatedAdDevice>()) {
            ads->settings().close = services::AdSimulationSettings::Close::ByPlayer;
        }
        StartGameScene(session_, "");
        last_ = emscripten_get_now();
        return true;
    }

    void Frame() {
        engine::Runtime& runtime = session_.runtime();
        const double now = emscripten_get_now();
        runtime.Frame((now - last_) / 1000.0);
        last_ = now;
        if (application_->quitRequested()) {
            // A page has nothing to close: the game stops where it is.
            engine::Log::Info(kSource, "the game asked to quit: its frames stop");
            emscripten_cancel_main_loop();
            return;
        }
        const glm::ivec2 size = FollowCanvas(*screen_);
        // A picture like the one on the screen is not drawn again: the canvas keeps showing it.
        const std::uint64_t signature = display_->Collect(runtime, size);
        if (presented_ && signature == shownSignature_) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        display_->DrawCollected(size);
        shownSignature_ = signature;
        if (!presented_) {
            presented_ = true;
            const double firstFrameMs = EM_ASM_DOUBLE({
                const hooks = window.zelbar || (window.zelbar = {});
                hooks.firstFrameMs = performance.now();
                hooks.ready = true;
                return hooks.firstFrameMs;
            });
            engine::Log::Info(kSource, "first frame on the page after " +
                                           std::to_string(std::lround(firstFrameMs)) + " ms");
        }
    }

    std::string StateLine() {
        if (!reporter_) {
            reporter_.emplace(session_, StateReporter::LogLines::ToStandardError);
        }
        return reporter_->Line();
    }

private:
    GameSession session_;
    std::unique_ptr<GameDisplay> display_;
    engine::ScreenMetrics* screen_ = nullptr;
    HeadlessApplication* application_ = nullptr;
    std::optional<StateReporter> reporter_;
    double last_ = 0.0;
    bool presented_ = false;
    std::uint64_t shownSignature_ = 0;
};

// The one game of the page: the browser's frame loop outlives main.
std::unique_ptr<WebGame> theGame;

}  // namespace

int RunWebGame(const CommandLine& line) {
    theGame = std::make_unique<WebGame>(line);
    if (!theGame->Start()) {
        theGame.reset();
        return 1;
    }
    // The browser calls a frame at each repaint (0: requestAnimationFrame's pace); main returns
    // to the page and the game lives on in those calls.
    emscripten_set_main_loop([] { theGame->Frame(); }, 0, 0);
    return 0;
}

std::string WebGameStateLine() {
    return theGame ? theGame->StateLine() : std::string();
}

}  // namespace app

// The page's hook for window.zelbar.state(): the line, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zelbar_state_line() {
    static std::string line;
    line = app::WebGameStateLine();
    return line.c_str();
}
