#pragma once
// The page's canvas (#canvas) and its WebGL 2 context, the browser build's window. The page lays
// the canvas out (full screen, following rotation); its drawing buffer is the canvas's CSS size
// times the device pixel ratio, set again whenever either changes, so the game draws at the
// screen's own sharpness (CanvasSizing.h). KeepInStep() once a frame, before drawing, catches a
// rotation, a resize and a zoom or a move to a screen of another density.
//
// The context has depth and, when asked for, the browser's multisampling; no alpha, so the page
// behind never shows through what the game draws.

#include <memory>

#include <glm/vec2.hpp>

#include "render/web/CanvasSizing.h"

namespace engine {
class ScreenMetrics;
}

namespace render {

struct WebCanvasConfig {
    bool multisample = true;
};

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // nullptr, with a log line saying why, when the page has no such canvas or no WebGL 2.
    static std::unique_ptr<WebCanvas> Create(const WebCanvasConfig& config = {});
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas's CSS size and pixel ratio as they are now; true
    // when the drawable changed.
    bool KeepInStep();
    // The game's screen as the drawable now stands: its size and pixels per CSS pixel.
    void Describe(engine::ScreenMetrics& screen) const;

    glm::ivec2 DrawableSize() const { return sizing_.drawable; }
    glm::vec2 CssSize() const { return sizing_.cssSize; }
    int Samples() const { return samples_; }
    // A point on the canvas (CSS pixels from its top-left, y down) in the game's screen pixels.
    glm::vec2 ToScreenPoint(glm::vec2 cssPoint) const { return sizing_.ToScreenPoint(cssPoint); }

private:
    WebCanvas(int context, int samples, int maxSide)
        : context_(context), samples_(samples), maxSide_(maxSide) {}

    int context_;
    int samples_;
    int maxSide_;
    CanvasSizing asked_{{0.0f, 0.0f}, {0, 0}};  // none yet
    CanvasSizing sizing_;
};

}  // namespace render
