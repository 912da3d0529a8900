#pragma once
// The game's SDL2 window with its OpenGL context: portrait, resizable, high-DPI aware, vsync
// on, 4x multisampling when the driver offers it.
//
// SDL_VIDEODRIVER=offscreen gives a context with no display (screenshots, tests); the window
// is then never shown. Only one window exists at a time.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace render {

struct WindowConfig {
    std::string title = "Zelbar";
    // In screen points (the drawable may have more pixels on high-DPI screens). A shown window
    // shrinks to fit a smaller display, keeping its shape; a hidden one keeps this size exactly.
    int width = 540;
    int height = 960;
    bool multisample = true;  // 4x; costly on a software renderer
    bool vsync = true;
    bool hidden = false;
};

class Window {
public:
    // nullptr, with a log line saying why, when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> Create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels the renderer draws at.
    glm::ivec2 DrawableSize() const;
    int Samples() const { return samples_; }
    void Swap();
    // Waits for the display's refresh at each swap, or not (the game's own frame rate then rules).
    void SetVsync(bool on);
    // Whether swaps wait for the refresh: false when vsync was not asked for or the driver has none.
    bool Vsync() const { return vsync_; }

    // A point SDL reported (window points, y down) in the game's screen pixels: drawable
    // pixels with the origin at the lower-left corner, y up.
    glm::vec2 ToScreenPoint(float sdlX, float sdlY) const;

    SDL_Window* Handle() const { return window_; }

private:
    Window(SDL_Window* window, void* context, int samples, bool vsync)
        : window_(window), context_(context), samples_(samples), vsync_(vsync) {}

    SDL_Window* window_;
    void* context_;
    int samples_;
    bool vsync_;
};

}  // namespace render
