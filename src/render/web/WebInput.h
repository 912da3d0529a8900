#pragma once
// Turns the page's events into the game's input, as render/input/SdlInput does SDL's: pointer
// events for the input system, the game's keys and typed text, and the back key.
//
// The mouse presses with its main button on the canvas and is followed over the whole page
// until it is let go (a drag may leave the canvas). A touch screen gives one pointer, the first
// finger (SingleTouch.h); every touch on the canvas is the game's, so the page neither scrolls
// nor zooms under a finger and no mouse events are made up from the touches. Keys are read
// over the whole page (BrowserKeys.h), the browser's shortcuts left to it.
//
// The back key is Escape and the browser's back: the page keeps a guard entry on top of its
// history (BackHistory.h), and leaves over it when the game quits. Positions become the game's screen pixels
// through the canvas.

#include "render/web/BackHistory.h"
#include "render/web/SingleTouch.h"

namespace engine {
class InputSystem;
}

namespace render {

class WebCanvas;

class WebInput {
public:
    // Listens from now until destroyed; one at a time.
    WebInput(const WebCanvas& canvas, engine::InputSystem& input);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The game quits: the page goes back to the one before it, over its history guards. Where
    // there is none (the game opened in a tab of its own) the page stays as it is.
    void LeavePage();

    // The mouse is pointer 0 and a touch pointer 1, as on the desktop.
    static constexpr int kMousePointer = 0;
    static constexpr int kTouchPointer = 1;

    // The page's html5 event callbacks, which reach in here.
    struct Callbacks;

private:
    const WebCanvas& canvas_;
    engine::InputSystem& input_;
    SingleTouch touch_;
    BackHistory history_;
    bool mouseDown_ = false;
    // The canvas's top-left corner in the page's client coordinates, learned from each press
    // on it, to place the page-wide moves and releases of the mouse on the canvas.
    glm::vec2 canvasCorner_{0.0f};
};

}  // namespace render
