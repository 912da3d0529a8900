#pragma once
// A component that takes pointer events from the event system: buttons, sliders, text fields,
// event triggers, and any game component that wants presses on its own object (a star row).
// It names the events it takes with Handles(); the event system delivers each event to the
// nearest object, from the element under the pointer up through its parents, with an active,
// enabled handler for it. Down, drag and up arrive through Component's entry points; click,
// enter and exit through the ones below.
//
//   - Click: on release over the same object that took the press.
//   - Enter / Exit: the pointer came onto / left the element or one of its children. On a touch
//     screen that happens only while a finger is down, and the finger's release exits.

#include "engine/Component.h"

namespace engine {

enum class PointerEventType { Down, Drag, Up, Click, Enter, Exit };

class PointerHandler : public Component {
public:
    virtual bool Handles(PointerEventType type) const = 0;

    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
};

}  // namespace engine
