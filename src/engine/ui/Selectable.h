#pragma once
// The base of the controls a player operates (button, slider, text field): the interactable
// flag. A control that is not interactable, by its own flag or because a canvas group above it
// is not, still catches the presses over it (they do not fall through to the game beneath), but
// does nothing with them.
//
// A control can hold the event system's selection, as a text field being edited does.

#include "engine/ui/PointerHandler.h"

namespace engine {

class InputSystem;

class Selectable : public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag, every canvas group above, and the component active and enabled.
    bool IsInteractable() const;

    // The event system's selection (see EventSystem::SetSelected): a selected control gets the
    // keys and typed text of every frame until another press takes the selection away.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnFrameInput(const InputSystem& /*input*/) {}

private:
    bool interactable_ = true;
};

}  // namespace engine
