#pragma once
// The running program as the game sees it: the one thing the game asks of it is to end. The
// program that hosts the game adds one to the runtime's services (the desktop window closes, a
// headless run ends after the current frame); the game looks it up when it needs it:
//
//     if (auto* application = runtime().services().Get<platform::Application>()) application->Quit();

namespace platform {

class Application {
public:
    virtual ~Application() = default;

    // Ends the program after the current frame; nothing after that frame runs.
    virtual void Quit() = 0;
};

}  // namespace platform
