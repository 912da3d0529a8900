/*
 * Turns a delivered click into the button's event, checking whether the button is interactable at
 * the moment of the click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

bool Button::Handles(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Press();
}

}  // namespace engine
