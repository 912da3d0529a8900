#pragma once
// `zelbar` without --headless: the game in an SDL2 window. The session's runtime runs on the
// real clock; each frame draws the 3D pass of the current scene and its UI on top, and takes
// SDL's mouse, touch, key and window events as the game's input (render/input/SdlInput.h).
// Sound plays through SDL2_mixer, or not at all when there is no audio device.
//
// The window opens on the start-up logo, which gives way to "Game". The frame rate is the
// game's own setting (engine::FrameRate, set by its SetFPS: CustomFrames, 30 when 0, with vsync
// off); until it is set the window keeps vsync, or 60 frames a second without it.
//
// With --screenshot FILE it renders --frames N frames (30 unless given) of a fixed frame time,
// so the same data gives the same picture, writes the last as PNG and exits. That works under
// Xvfb (`xvfb-run -a zelbar --screenshot shot.png`) and with SDL_VIDEODRIVER=offscreen.

#include "app/CommandLine.h"

namespace app {

// Logged (info) once the first frame is on the screen, followed by the milliseconds since the
// program was loaded: "first frame on screen after 640 ms".
inline constexpr const char* kFirstFrameLine = "first frame on screen after";

// 0 on success; 1 when there is no display a player can see, or no window or GL context can be
// had (the message says how to get one), or the screenshot cannot be written.
int RunDesktopGame(const CommandLine& line);

}  // namespace app
