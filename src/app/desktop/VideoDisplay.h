#pragma once
// SDL's video for the whole run of the window, and the check that a player can see it. With no
// display to reach, SDL falls back to its offscreen driver, and the game would play in a window
// nobody sees; that driver, and the dummy one, is taken only when SDL_VIDEODRIVER names it (the
// screenshots and tests on a machine without a display do). Held from before the window opens
// until after it closes, so the window's own start of SDL's video is only counted, not repeated.

#include <memory>

namespace app {

class VideoDisplay {
public:
    // The words said, on standard error, when there is no display.
    static constexpr const char* kNoDisplayMessage =
        "zelbar: no display: set DISPLAY, run under xvfb-run (xvfb-run -a zelbar ...), or use --headless\n";

    // nullptr, after saying how to get a display, when SDL finds none or only one nobody sees.
    static std::unique_ptr<VideoDisplay> Open();
    ~VideoDisplay();
    VideoDisplay(const VideoDisplay&) = delete;
    VideoDisplay& operator=(const VideoDisplay&) = delete;

private:
    VideoDisplay() = default;
};

// True when SDL's video driver `current` shows nothing on a screen and `requested` (the value of
// SDL_VIDEODRIVER, a name or a comma-separated list; nullptr when unset) does not name it.
bool IsUnseenVideoDriver(const char* current, const char* requested);

}  // namespace app
