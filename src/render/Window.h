#pragma once
// The game's SDL2 window with its OpenGL context: portrait, resizable, high-DPI aware, vsync
// on, 4x multisampling when the driver offers it.
//
// A render scale other than 1 stands in for a high-DPI screen where none can be had (a virtual
// display): the game's drawable is that many times the window's own framebuffer, the frame is
// drawn offscreen at that size and shown scaled to the window, and pointer positions are scaled
// the same way, so everything the game sees is as on such a screen.
//
// On X11 the context comes through EGL: SDL's GLX path makes a throwaway context of its own
// inside window creation, and on a software rasteriser each context set-up costs tens of
// milliseconds of the start. GLX stays the fallback where EGL has no display.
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
    float renderScale = 1.0f;  // drawable pixels per framebuffer pixel
};

// How long each step of opening took, in milliseconds, for the start-up log.
struct WindowOpeningTimes {
    double video = 0.0;    // SDL's video subsystem: the connection to the display
    double window = 0.0;   // the window itself
    double context = 0.0;  // the GL context and its functions
};

class Window {
public:
    // nullptr, with a log line saying why, when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> Create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels the game draws at: the framebuffer's times the render scale.
    glm::ivec2 DrawableSize() const;
    // The window's own GL framebuffer, in pixels.
    glm::ivec2 FramebufferSize() const;
    // The window's size in the units the window system reports pointer positions in.
    glm::ivec2 PointSize() const;
    float RenderScale() const { return renderScale_; }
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
    const WindowOpeningTimes& OpeningTimes() const { return openingTimes_; }

private:
    // One attempt on the video driver as the hints now stand.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    Window(SDL_Window* window, void* context, int samples, bool vsync, float renderScale)
        : window_(window), context_(context), samples_(samples), vsync_(vsync), renderScale_(renderScale) {}

    SDL_Window* window_;
    void* context_;
    int samples_;
    bool vsync_;
    float renderScale_;
    WindowOpeningTimes openingTimes_;
};

}  // namespace render
