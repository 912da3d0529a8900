#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/HeadlessGame.h"
#include "app/SceneState.h"
#include "app/display/GameDisplay.h"
#include "app/web/WebStorage.h"
#include "app/web/WebUrlOpener.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/StoreLauncher.h"
#include "render/Gl.h"
#include "render/audio/OpenAlAudioBackend.h"
#include "render/web/WebCanvas.h"
#include "render/web/WebInput.h"
#include "render/web/WebLifecycle.h"
#include "services/RecordingStoreLauncher.h"
#include "services/SimulatedAdDevice.h"

namespace app {
namespace {

constexpr const char* kSource = "WebGame";

class WebGame {
public:
    WebGame(const CommandLine& line, WebStorage& storage) : session_(OptionsWithWriteBack(line, storage)) {}

    // False, logged, when the page gives no WebGL 2 context.
    bool Start() {
        canvas_ = render::WebCanvas::Create();
        if (!canvas_) {
            return false;
        }
        display_ = GameDisplay::Create(session_.assetsDir(), session_.skinFiles());
        if (!display_) {
            return false;
        }
        engine::Runtime& runtime = session_.runtime();
        runtime.services().Add<engine::AudioBackend>(std::make_unique<render::OpenAlAudioBackend>());
        screen_ = runtime.services().Get<engine::ScreenMetrics>();
        if (screen_ == nullptr) {
            screen_ = &runtime.services().Emplace<engine::ScreenMetrics>();
        }
        canvas_->KeepInStep();
        canvas_->Describe(*screen_);
        application_ = &HeadlessApplication::Install(runtime);
        auto& browser = runtime.services().Add<platform::UrlOpener>(std::make_unique<WebUrlOpener>());
        runtime.services().Add<platform::StoreLauncher>(std::make_unique<services::RecordingStoreLauncher>(
            session_.buildSettings().applicationId, &browser));
        input_ = std::make_unique<render::WebInput>(*canvas_, engine::InputSystem::Install(runtime));
        lifecycle_ = std::make_unique<render::WebLifecycle>(runtime);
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
            // A page cannot close its tab: the game stops and the page goes back where the
            // player came from.
            engine::Log::Info(kSource, "the game asked to quit: its frames stop and the page goes back");
            emscripten_cancel_main_loop();
            input_->LeavePage();
            return;
        }
        // A rotation, a resize or a zoom since the last frame changes the drawable before it is drawn.
        canvas_->KeepInStep();
        canvas_->Describe(*screen_);
        const glm::ivec2 size = canvas_->DrawableSize();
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
    // The stores' commits are written back to IndexedDB.
    static SessionOptions OptionsWithWriteBack(const CommandLine& line, WebStorage& storage) {
        SessionOptions options = SessionOptionsOf(line);
        options.afterStoreCommit = [&storage] { storage.Committed(); };
        return options;
    }

    GameSession session_;
    std::unique_ptr<render::WebCanvas> canvas_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<render::WebInput> input_;
    std::unique_ptr<render::WebLifecycle> lifecycle_;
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

void RunWebGame(const CommandLine& line) {
    // The stores open on the data folder as IndexedDB kept it, so the game starts once it is loaded.
    static CommandLine startLine;
    startLine = line;
    static WebStorage* storage = nullptr;
    storage = &WebStorage::Open([] {
        theGame = std::make_unique<WebGame>(startLine, *storage);
        if (!theGame->Start()) {
            theGame.reset();
            return;
        }
        // The browser calls a frame at each repaint (0: requestAnimationFrame's pace); the game
        // lives on in those calls.
        emscripten_set_main_loop([] { theGame->Frame(); }, 0, 0);
    });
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
