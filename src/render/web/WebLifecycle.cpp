/*
 * Passes the page's visibility on to the runtime as pause and resume, through SetHidden() for both
 * the state at the start and every later change.
 */
#include "render/web/WebLifecycle.h"

#include <emscripten/html5.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace render {
namespace {

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebLifecycle*>(data)->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebLifecycle::WebLifecycle(engine::Runtime& runtime) : runtime_(runtime) {
    EmscriptenVisibilityChangeEvent status{};
    // The browser reports only changes, so a page that is already hidden has to be asked about
    // once.
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) {
        SetHidden(status.hidden != 0);
    }
    emscripten_set_visibilitychange_callback(this, EM_FALSE, VisibilityChanged);
}

WebLifecycle::~WebLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebLifecycle::SetHidden(bool hidden) {
    // The runtime's own flag is compared, so a repeated report neither logs nor pauses again.
    if (runtime_.applicationPaused() != hidden) {
        engine::Log::Info("WebLifecycle",
                          hidden ? "the page is hidden: paused" : "the page is shown: resumed");
        runtime_.SetApplicationPaused(hidden);
    }
}

}  // namespace render
