#pragma once
// The program as the game sees it in a headless run: a quit asked for by the game (the exit
// popup's yes, the armed direct exit of the back key) is remembered, and the runner stops after
// the frame it was asked in.

#include "platform/Application.h"

namespace engine {
class Runtime;
}

namespace app {

class HeadlessApplication final : public platform::Application {
public:
    // Adds one to the runtime's services (replacing any other application).
    static HeadlessApplication& Install(engine::Runtime& runtime);
    // The runtime's application if it is a headless one, else nullptr.
    static const HeadlessApplication* Of(engine::Runtime& runtime);

    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace app
