/*
 * Opens a WebGL 2 context on the page's canvas and keeps the drawing buffer in step with the
 * canvas's CSS size and the device pixel ratio. Create() makes the context current, reads its
 * limits and runs the first KeepInStep(), so the canvas it returns is already sized. Later calls
 * compare the wanted sizing with the last one asked for and change the canvas only on a
 * difference. The size the browser really gave lands in sizing_, which Describe() and the point
 * conversion read.
 */
#include "render/web/WebCanvas.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/input/ScreenMetrics.h"
#include "render/Gl.h"

namespace render {
namespace {

constexpr const char* kSource = "WebCanvas";

EM_BOOL SayContextLost(int, const void*, void*) {
    // Every texture, buffer and program went with it; the game cannot build them again.
    engine::Log::Error(kSource, "the browser took the WebGL context away; reload the page to play on");
    return EM_FALSE;
}

// The largest drawing buffer side this context can draw into and show.
int LargestSide() {
    // Needs a current context. The viewport limit is a width and a height: with a renderbuffer
    // limit of 8192 and viewport limits of 16384 and 4096, the answer is 4096.
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min(
        {static_cast<int>(renderbuffer), static_cast<int>(viewport[0]), static_cast<int>(viewport[1])});
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Create(const WebCanvasConfig& config) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = config.multisample ? EM_TRUE : EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    // A real handle is positive; zero or a negative number is a failure code, which goes into the
    // log line.
    if (context <= 0) {
        engine::Log::Error(kSource, std::string("no WebGL 2 on the canvas ") + kSelector + " (" +
                                        std::to_string(static_cast<long>(context)) + ")");
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::Error(kSource, "cannot make the WebGL 2 context current");
        // No WebCanvas owns the context yet, so no destructor would free it.
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    GLint samples = 0;
    // Antialiasing is only a request, so the sample count is read back from the context.
    glGetIntegerv(GL_SAMPLES, &samples);
    engine::Log::Info(kSource, std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                                   std::to_string(samples) + "x multisampling");
    emscripten_set_webglcontextlost_callback(kSelector, nullptr, EM_FALSE, SayContextLost);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(static_cast<int>(context), samples, LargestSide()));
    canvas->KeepInStep();
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::KeepInStep() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    const CanvasSizing wanted =
        CanvasSizing::For(glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)),
                          emscripten_get_device_pixel_ratio(), maxSide_);
    // Compared with what was asked for, not with what was given: after a smaller buffer, a
    // comparison with sizing_ would differ on every call and ask and warn again each time.
    if (wanted == asked_) {
        return false;
    }
    asked_ = wanted;
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kSelector, &width, &height);
    // Setting a canvas's size clears it, even to the size it has, so an equal size is left alone.
    if (width != wanted.drawable.x || height != wanted.drawable.y) {
        emscripten_set_canvas_element_size(kSelector, wanted.drawable.x, wanted.drawable.y);
    }
    sizing_ = wanted;
    // A browser short of memory may give a smaller buffer than asked for; the game draws into
    // the one it has.
    emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
    if (width > 0 && height > 0 && (width != wanted.drawable.x || height != wanted.drawable.y)) {
        engine::Log::Warning(kSource, "the browser gave a " + std::to_string(width) + "x" +
                                          std::to_string(height) + " drawing buffer for " +
                                          std::to_string(wanted.drawable.x) + "x" +
                                          std::to_string(wanted.drawable.y));
        // Only the drawable is replaced; the CSS size stays as measured.
        sizing_.drawable = glm::ivec2(width, height);
    }
    return true;
}

void WebCanvas::Describe(engine::ScreenMetrics& screen) const {
    screen.SetSize(sizing_.drawable.x, sizing_.drawable.y);
    screen.SetPixelsPerPoint(sizing_.PixelsPerPoint());
}

}  // namespace render
