#pragma once
// Turns SDL's events into the game's input: pointer events for the input system, the back key,
// typed text, and the application going to the background and back.
//
// One pointer source at a time: SDL reports a touch both as a finger and as a synthesised mouse,
// and on some platforms a mouse also as a synthesised finger. Real fingers and the real mouse
// are taken; the synthesised copies are dropped. Only the left mouse button presses. Positions
// become the game's screen pixels (drawable pixels, origin lower-left, y up).
//
// Escape and the Android back key are the back key. F9 and F10 are the desktop's own keys (the
// state line, the developer panel) and reach the game as nothing but the outcome. Focus loss and minimising
// pause the application; focus and restoring resume it (each change once, however many events say it).

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {
class InputSystem;
class Runtime;
}  // namespace engine

namespace render {

class Window;

// What the loop must do after an event, beyond what was delivered. A resize needs no outcome:
// the loop reads the drawable size every frame, which also catches a change of DPI.
enum class SdlEventOutcome { None, Quit, PrintState, ToggleDeveloperPanel };

class SdlInput {
public:
    // `followFocus` false leaves focus and minimise events out (a screenshot run is the same
    // whether or not the window has focus).
    SdlInput(const Window& window, engine::InputSystem& input, engine::Runtime& runtime,
             bool followFocus = true)
        : window_(window), input_(input), runtime_(runtime), followFocus_(followFocus) {}

    SdlEventOutcome Handle(const SDL_Event& event);

private:
    void SetPaused(bool paused);
    glm::vec2 FingerPoint(float x, float y) const;

    const Window& window_;
    engine::InputSystem& input_;
    engine::Runtime& runtime_;
    bool followFocus_;
};

}  // namespace render
