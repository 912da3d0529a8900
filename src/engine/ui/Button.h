#pragma once
// A button: onClick runs when a press that went down on the button is released over it, and
// only while the button is interactable. Press() is the same click from code (a world-space
// button's submit, a test).

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<>& onClick() { return onClick_; }
    // Clicks if interactable.
    void Press();

    bool Handles(PointerEventType type) const override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    UIEvent<> onClick_;
};

}  // namespace engine
