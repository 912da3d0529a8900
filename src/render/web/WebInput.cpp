/*
 * Carries the browser's mouse, touch, key and history events into the game's input system. The
 * constructor registers static callbacks with the object as their data; each casts it back and
 * works on the object's own state, such as the pressed mouse, the canvas corner and the followed
 * finger. Pointer positions pass through the canvas's conversion before they are injected, while
 * history events go through BackHistory, which answers with a guard to push, a back key or
 * neither. The destructor takes the same listeners off, so none is left holding a pointer to a
 * destroyed object.
 */
#include "render/web/WebInput.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "render/web/BrowserKeys.h"
#include "render/web/WebCanvas.h"

namespace {

using PopStateCallback = void (*)(void* input, int landedHeight);

// clang-format off
// The guard entries carry {zelbarBackGuard: height}; any other state (or none) is height 0.
// The page's listener stays on Module while the input listens.
EM_JS(void, zelbar_history_listen, (PopStateCallback callback, void* input), {
    Module["zelbarGuardHeight"] = function(state) {
        // A state without a numeric height counts as 0, so entries made by other code are never
        // taken for guards.
        return state && typeof state.zelbarBackGuard === "number" ? state.zelbarBackGuard : 0;
    };
    Module["zelbarPopState"] = function(event) {
        // The callback arrives as an index into the WebAssembly table and has to be looked up
        // before it can be called.
        getWasmTableEntry(callback)(input, Module["zelbarGuardHeight"](event.state));
    };
    window.addEventListener("popstate", Module["zelbarPopState"]);
});

// Works only between zelbar_history_listen() and zelbar_history_stop(), while the height reader is
// on Module.
EM_JS(int, zelbar_history_guard_height, (), {
    return Module["zelbarGuardHeight"](history.state);
});

// Chrome's back button skips entries a page pushed before the player ever touched it, and again
// after a back until the next touch; every touch, click or key press makes the guards count.
EM_JS(void, zelbar_history_push_guard, (int height), {
    history.pushState({zelbarBackGuard: height}, "");
});

EM_JS(void, zelbar_history_go, (int delta), {
    history.go(delta);
});

// Removing a listener takes the very function object that was added, so it is read from Module
// before it is deleted there.
EM_JS(void, zelbar_history_stop, (), {
    window.removeEventListener("popstate", Module["zelbarPopState"]);
    delete Module["zelbarPopState"];
    delete Module["zelbarGuardHeight"];
});
// clang-format on

}  // namespace

namespace render {

struct WebInput::Callbacks {
    static EM_BOOL MouseDown(int, const EmscriptenMouseEvent* event, void* data) {
        auto& self = *static_cast<WebInput*>(data);
        if (event->button != 0) {
            return EM_FALSE;
        }
        // A client position counts from the page's visible area and a target position from the
        // canvas, so their difference is the canvas's corner. A press at client x 300 and target x
        // 40 puts the left edge at 260; a later move to client x 250 becomes -10, just left of the
        // canvas.
        self.canvasCorner_ = glm::vec2(static_cast<float>(event->clientX - event->targetX),
                                       static_cast<float>(event->clientY - event->targetY));
        self.mouseDown_ = true;
        Inject(self, engine::PointerPhase::Down, *event);
        // No text selection or focus change under the press.
        return EM_TRUE;
    }

    static EM_BOOL MouseMove(int, const EmscriptenMouseEvent* event, void* data) {
        auto& self = *static_cast<WebInput*>(data);
        // Moves without a press are dropped, so the game gets no hover from the mouse.
        if (self.mouseDown_) {
            Inject(self, engine::PointerPhase::Move, *event);
        }
        return EM_FALSE;
    }

    static EM_BOOL MouseUp(int, const EmscriptenMouseEvent* event, void* data) {
        auto& self = *static_cast<WebInput*>(data);
        // A release counts only after a press that began on the canvas; other clicks on the page
        // stay the page's own.
        if (event->button != 0 || !self.mouseDown_) {
            return EM_FALSE;
        }
        self.mouseDown_ = false;
        Inject(self, engine::PointerPhase::Up, *event);
        return EM_FALSE;
    }

    static void Inject(WebInput& self, engine::PointerPhase phase, const EmscriptenMouseEvent& event) {
        const glm::vec2 onCanvas =
            glm::vec2(static_cast<float>(event.clientX), static_cast<float>(event.clientY)) -
            self.canvasCorner_;
        self.input_.Inject({phase, self.canvas_.ToScreenPoint(onCanvas), kMousePointer});
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& self = *static_cast<WebInput*>(data);
        std::array<TouchPoint, 32> touches;
        // The count is held to the array's 32 places, and a negative one becomes an empty list.
        const std::size_t count = static_cast<std::size_t>(std::clamp(event->numTouches, 0, 32));
        for (std::size_t i = 0; i < count; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            touches[i] = {point.identifier, point.isChanged != 0,
                          glm::vec2(static_cast<float>(point.targetX), static_cast<float>(point.targetY))};
        }
        // One callback serves all four touch events. The last case is the cancel, the only other
        // type registered with it.
        const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Start
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::End
                                                                      : TouchPhase::Cancel;
        // An event may yield no step for the game; then nothing is injected, but the event is
        // still taken from the page.
        if (const std::optional<FingerStep> step =
                self.touch_.Take(phase, std::span(touches.data(), count))) {
            self.input_.Inject({step->phase, self.canvas_.ToScreenPoint(step->position), kTouchPointer});
        }
        return EM_TRUE;
    }

    static EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
        auto& self = *static_cast<WebInput*>(data);
        const BrowserKeyMeaning meaning = MeaningOf(
            {event->key, event->shiftKey != 0, event->ctrlKey != 0, event->metaKey != 0, event->altKey != 0});
        // One key press may mean a game key, a text or both, so the two are checked apart.
        if (meaning.key) {
            self.input_.InjectKey(*meaning.key);
        }
        if (!meaning.text.empty()) {
            self.input_.InjectText(meaning.text);
        }
        return meaning.Taken() ? EM_TRUE : EM_FALSE;
    }

    static void PopState(void* data, int landedHeight) {
        auto& self = *static_cast<WebInput*>(data);
        // Height 0 means an entry without a guard and becomes an empty optional; landing on a
        // guard of height 2 passes 2.
        const BackHistory::Step step =
            self.history_.OnPopState(landedHeight > 0 ? std::optional<int>(landedHeight) : std::nullopt);
        if (step.pushGuard) {
            zelbar_history_push_guard(*step.pushGuard);
        }
        if (step.backKey) {
            self.input_.InjectBackKey();
        }
    }
};

WebInput::WebInput(const WebCanvas& canvas, engine::InputSystem& input) : canvas_(canvas), input_(input) {
    const char* onCanvas = WebCanvas::kSelector;
    const char* onPage = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(onCanvas, this, EM_FALSE, Callbacks::MouseDown);
    emscripten_set_mousemove_callback(onPage, this, EM_FALSE, Callbacks::MouseMove);
    emscripten_set_mouseup_callback(onPage, this, EM_FALSE, Callbacks::MouseUp);
    emscripten_set_touchstart_callback(onCanvas, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchmove_callback(onCanvas, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchend_callback(onCanvas, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_touchcancel_callback(onCanvas, this, EM_FALSE, Callbacks::Touch);
    emscripten_set_keydown_callback(onPage, this, EM_FALSE, Callbacks::KeyDown);

    // Listening comes first because it installs the height reader the next line calls. A history
    // entry keeps its state over a reload, so the page may start on a guard, and Start() is told
    // its height before anything is pushed.
    zelbar_history_listen(Callbacks::PopState, this);
    const int startHeight = zelbar_history_guard_height();
    if (const std::optional<int> guard =
            history_.Start(startHeight > 0 ? std::optional<int>(startHeight) : std::nullopt)) {
        zelbar_history_push_guard(*guard);
    }
}

void WebInput::LeavePage() {
    // Leave() gives the entries to go back over, and history.go() takes back as negative: 2
    // becomes -2.
    zelbar_history_go(-history_.Leave());
}

WebInput::~WebInput() {
    zelbar_history_stop();
    const char* onCanvas = WebCanvas::kSelector;
    const char* onPage = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // A null callback removes the handler set for the same event and target, so this list has to
    // match the constructor's.
    emscripten_set_mousedown_callback(onCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(onPage, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(onPage, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(onCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(onCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(onCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(onCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(onPage, nullptr, EM_FALSE, nullptr);
}

}  // namespace render
