#pragma once
// The page going out of sight and back as the application's pause and resume, as the desktop
// window's focus loss and minimising are (render/input/SdlInput.h): a hidden page (another tab,
// the phone's home screen, a locked screen) pauses the game, a visible one resumes it, each
// change once. A page that starts hidden (opened in a background tab) starts paused.
//
// Only visibility counts, not focus: a page keeps playing while the player uses the address bar.

namespace engine {
class Runtime;
}

namespace render {

class WebLifecycle {
public:
    // Listens from now until destroyed; one at a time.
    explicit WebLifecycle(engine::Runtime& runtime);
    ~WebLifecycle();
    WebLifecycle(const WebLifecycle&) = delete;
    WebLifecycle& operator=(const WebLifecycle&) = delete;

    void SetHidden(bool hidden);

private:
    engine::Runtime& runtime_;
};

}  // namespace render
