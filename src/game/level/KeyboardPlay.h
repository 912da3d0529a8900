#pragma once
// Playing with the keyboard alone. Tab and Shift-Tab move the focus round a ring: first the cars
// that take touches (in the spawner's order, while board input is on and no interface covers
// them), then every button a press could reach (topmost where it stands, in reading order: top
// row first). A frame on a canvas of its own marks the focus. An arrow drives the focused car,
// as a swipe that way would (a car takes only the arrows along its axis: the other two cost
// nothing); Return or Space presses the focused button, or with no button focused makes the tap
// of the start and win screens. The back key (Escape) stays the game controller's.
//
// A key move is UITouchHandler::Swipe, the finger's own path, so limits, the first drag, the
// tutorial's approval, the clock, the move count and the wait before a lose follow it alike.
// Keys are left alone while a text field is being edited.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"
#include "engine/ui/Rect.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
namespace kit {
class MovableController;
}

namespace game {

class KeyboardPlay : public engine::SingleInstance<KeyboardPlay> {
public:
    static inline KeyboardPlay*& instance = singleInstance_;

    // Scene settings: the frame round the focus, anchored at the lower-left corner of
    // `focusCanvas`, a canvas above everything that takes no presses.
    engine::RectTransform* focusFrame = nullptr;
    engine::RectTransform* focusCanvas = nullptr;

    // The focus: a car, a button or nothing (what it named has gone, or was never chosen).
    kit::MovableController* FocusedCar() const;
    engine::Button* FocusedButton() const;
    // Where the focus is on the screen, in screen pixels; nothing when there is no focus.
    std::optional<engine::Rect> FocusRect() const;

protected:
    void Update() override;

private:
    struct Focusable {
        engine::Ref<kit::MovableController> car;
        engine::Ref<engine::Button> button;
    };
    std::vector<Focusable> Ring() const;
    std::vector<engine::Button*> ReachableButtons() const;
    bool IsCarFocusable(const kit::MovableController& car) const;
    bool IsButtonReachable(const engine::Button& button) const;
    void MoveFocus(int step);
    void PressFocused();
    void Drive(const engine::Vector2& direction);
    void DropLostFocus();
    void PlaceFrame();

    engine::Ref<kit::MovableController> car_;
    engine::Ref<engine::Button> button_;
};

}  // namespace game
