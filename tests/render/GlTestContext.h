#pragma once
// The one GL context of the render tests (Mesa's software one in CI, SDL_VIDEODRIVER=offscreen),
// made on first use and kept until the process ends: unloading Mesa before the leak checker runs
// would leave its own start-up allocations unnamed and impossible to tell from ours. nullptr
// where no context can be made; fixtures skip then (fail under CI=true).

#include <cstdlib>

#include "engine/Log.h"
#include "render/Window.h"

namespace render::testing {

inline Window* SharedGlWindow() {
    static Window* window = [] {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        engine::CaptureLog quiet;  // a missing display is expected here, not an error to show
        WindowConfig config;
        config.hidden = true;
        config.multisample = false;
        config.vsync = false;
        return Window::Create(config).release();
    }();
    return window;
}

}  // namespace render::testing
