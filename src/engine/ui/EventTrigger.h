#pragma once
// Binds game handlers to the raw pointer events of an object, as a scene does for elements that
// are not buttons: the star row of the rating popup calls its touch-down, touch-up and
// touch-enter handlers through triggers on the row and on each star. It takes only the events
// that have handlers, so an object with an Enter trigger alone still lets presses go to its
// parents.

#include <map>

#include "engine/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public PointerHandler {
public:
    UIEvent<const PointerEvent&>& On(PointerEventType type) { return triggers_[type]; }

    bool Handles(PointerEventType type) const override;
    void OnPointerDown(const PointerEvent& event) override { Fire(PointerEventType::Down, event); }
    void OnDrag(const PointerEvent& event) override { Fire(PointerEventType::Drag, event); }
    void OnPointerUp(const PointerEvent& event) override { Fire(PointerEventType::Up, event); }
    void OnPointerClick(const PointerEvent& event) override { Fire(PointerEventType::Click, event); }
    void OnPointerEnter(const PointerEvent& event) override { Fire(PointerEventType::Enter, event); }
    void OnPointerExit(const PointerEvent& event) override { Fire(PointerEventType::Exit, event); }

private:
    void Fire(PointerEventType type, const PointerEvent& event) const;

    std::map<PointerEventType, UIEvent<const PointerEvent&>> triggers_;
};

}  // namespace engine
