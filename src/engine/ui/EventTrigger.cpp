/*
 * Keeps one event per pointer event type in a map and answers from it.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::Handles(PointerEventType type) const {
    const auto found = triggers_.find(type);
    // On() creates an empty entry merely by being called, so finding one does not prove it has
    // listeners.
    return found != triggers_.end() && found->second.ListenerCount() > 0;
}

void EventTrigger::Fire(PointerEventType type, const PointerEvent& event) const {
    if (const auto found = triggers_.find(type); found != triggers_.end()) {
        found->second.Invoke(event);
    }
}

}  // namespace engine
