/*
 * Opens an SDL window with an OpenGL context and converts between its three sizes: points,
 * framebuffer pixels and the scaled pixels the frame is drawn at. Create chooses the X11 context
 * route and calls Open, which tries sample counts until a window and context both succeed. Each
 * failed attempt undoes what it made, so the next starts clean. A finished Window owns the SDL
 * window, the context and one reference to the video subsystem.
 */
#include "render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <glm/common.hpp>

#include "engine/Log.h"
#include "render/Gl.h"

namespace render {
namespace {

constexpr const char* kSource = "Window";

// SDL reads these attributes when it creates the window and context, so they must be set before
// each attempt.
void SetContextAttributes(int samples) {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Zero is written explicitly because attributes persist: a retry would otherwise still ask for
    // the 4 samples that just failed.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// A portrait window taller than the screen (960 points on a 768-pixel laptop) would hang off
// it: a shown window shrinks, keeping its shape, to fit the display's usable area.
glm::ivec2 FittedSize(const WindowConfig& config) {
    glm::ivec2 size(config.width, config.height);
    SDL_Rect usable{};
    // A hidden window needs no fitting, and when the display cannot be measured the configured
    // size stands.
    if (config.hidden || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return size;
    }
    const float room = 0.92f;  // the title bar and a margin
    // The 1.0 keeps a small window from being enlarged. For 540x960 on a usable 1366x768, height
    // decides: 0.92 * 768 / 960 = 0.736, giving 397x706 after truncation.
    const float scale = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(size.x),
                                  room * static_cast<float>(usable.h) / static_cast<float>(size.y)});
    if (scale < 1.0f) {
        // The lower bound of 1 keeps a very thin shape from truncating to a zero side.
        size = glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1));
        engine::Log::Info(kSource, "the window is " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                       " points, to fit the screen");
    }
    return size;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
    // EGL first, unless the environment chose; GLX when EGL cannot give this display a context.
    const bool chosenOutside = SDL_getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) != nullptr;
    for (const bool egl : {true, false}) {
        if (!chosenOutside) {
            // The hint must be set before Open, which creates the window that depends on it.
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, egl ? "1" : "0");
        }
        if (std::unique_ptr<Window> window = Open(config)) {
            return window;
        }
        // With the choice made by the environment, a second pass would only repeat the first.
        if (chosenOutside) {
            break;
        }
        engine::Log::Info(kSource, egl ? "trying GLX" : "no GLX either");
    }
    engine::Log::Error(kSource, "cannot open the game window");
    return nullptr;
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    // A retry overwrites the window and context times, so they describe the attempt that
    // succeeded; video start-up is timed once.
    WindowOpeningTimes times;
    auto start = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(kSource, std::string("cannot start SDL video: ") + SDL_GetError());
        // Nothing was initialised, so this path skips the SDL_QuitSubSystem that the later
        // failures reach.
        return nullptr;
    }
    times.video = MillisecondsSince(start);
    const glm::ivec2 size = FittedSize(config);
    // With high DPI allowed, the framebuffer may have more pixels than the window has points,
    // which is why the two sizes are queried separately.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Multisampling is asked for first and dropped when the driver has no such visual. At a
    // render scale the frame is multisampled offscreen and scaled into the window, and a scaling
    // copy cannot write into a multisampled framebuffer.
    const bool scaled = config.renderScale != 1.0f;
    for (int samples : {config.multisample && !scaled ? 4 : 0, 0}) {
        SetContextAttributes(samples);
        start = std::chrono::steady_clock::now();
        SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (window == nullptr) {
            engine::Log::Warning(kSource, std::string("no window with ") + std::to_string(samples) +
                                              "x multisampling: " + SDL_GetError());
            continue;
        }
        times.window = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            engine::Log::Warning(kSource, std::string("no OpenGL 3.3 context: ") + SDL_GetError());
            SDL_DestroyWindow(window);
            continue;
        }
        // The loader needs the context that SDL_GL_CreateContext has just made current, and no gl
        // call may come before it. A failure here ends the attempts instead of trying fewer
        // samples.
        if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) {
            engine::Log::Error(kSource, "cannot load the OpenGL functions");
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            break;
        }
        // True only if vsync was both asked for and accepted; SDL returns 0 for success.
        const bool vsync = SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) == 0 && config.vsync;
        if (config.vsync && !vsync) {
            engine::Log::Warning(kSource, std::string("no vsync: ") + SDL_GetError());
        }
        int granted = 0;
        // The driver may grant a different count from the one requested, so the Window is given
        // the actual one.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
        times.context = MillisecondsSince(start);
        engine::Log::Info(kSource, std::string("OpenGL ") +
                                       reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        // Zero or a negative scale counts as 1, which keeps DrawableSize meaningful.
        const float renderScale = config.renderScale > 0.0f ? config.renderScale : 1.0f;
        if (renderScale != 1.0f) {
            char scale[32];
            // %g prints 1.5 as "1.5", where std::to_string would give "1.500000".
            std::snprintf(scale, sizeof scale, "%g", static_cast<double>(renderScale));
            engine::Log::Info(kSource, std::string("drawing ") + scale + " pixels for each of the window's");
        }
        auto made = std::unique_ptr<Window>(new Window(window, context, granted, vsync, renderScale));
        made->openingTimes_ = times;
        return made;
    }
    // Balances the SDL_InitSubSystem above, so Create's next pass initialises video again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

// The context goes before its window, and video last. Whatever frees GL objects, such as
// ShaderProgram's destructor, must have run by now, while the context still exists.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The size to render at, which differs from the framebuffer's when a render scale is set:
// 1080x1920 at 0.75 gives 810x1440. It is at least 1 each way, even if the framebuffer reports
// zero.
glm::ivec2 Window::DrawableSize() const {
    return glm::max(glm::ivec2(glm::round(glm::vec2(FramebufferSize()) * renderScale_)), glm::ivec2(1));
}

glm::ivec2 Window::FramebufferSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

glm::ivec2 Window::PointSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    // Records what is in effect, not what was asked: a refused request leaves vsync_ false.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    if (on && !vsync_) {
        engine::Log::Warning(kSource, std::string("no vsync: ") + SDL_GetError());
    }
}

// Maps SDL's point coordinates, with y down from the top, to drawable pixels with y up from the
// bottom. In a 400x800 window drawn at 800x1600, (100, 200) becomes (200, 1600 - 400) = (200,
// 1200).
glm::vec2 Window::ToScreenPoint(float sdlX, float sdlY) const {
    const glm::ivec2 points = PointSize();
    const int pointsW = points.x;
    const int pointsH = points.y;
    const glm::ivec2 pixels = DrawableSize();
    // A window with no width or height falls back to a scale of 1, avoiding a division by zero.
    const float scaleX = pointsW > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pointsW) : 1.0f;
    const float scaleY = pointsH > 0 ? static_cast<float>(pixels.y) / static_cast<float>(pointsH) : 1.0f;
    return {sdlX * scaleX, static_cast<float>(pixels.y) - sdlY * scaleY};
}

}  // namespace render
