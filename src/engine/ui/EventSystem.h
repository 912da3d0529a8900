#pragma once
// Routes the pointer events of the input system: the UI first, then the world.
//
// A press goes to the topmost UI element under it that takes presses: a graphic with
// raycastTarget on, on a screen-space canvas, not under a canvas group that blocks no raycasts
// or is faded to alpha 0 (see UIDrawList for what is on top). From that element the event
// climbs to the nearest object with a PointerHandler for it. An element hit that has no handler
// above it swallows the press, as does a non-interactable button: UI in front of the game
// catches what lands on it. Only a press that hits no UI element goes to the world receiver (the
// game's full-screen touch handler, which casts its own rays into the lot).
//
// The drag and the up of a press go where its down went, wherever the pointer is by then. A
// click is sent on the up when the release is over the same handler that took the down. A press
// on UI other than the selected text field ends that field's editing; the keys and text of the
// frame go to the selected field.
//
//     EventSystem& events = EventSystem::Install(runtime);   // with the InputSystem
//     events.SetWorldReceiver(&touchHandler);                 // from the receiver's Awake

#include "engine/Math.h"
#include "engine/PointerEvent.h"
#include "engine/Tracked.h"
#include "engine/input/PointerSink.h"
#include "engine/ui/PointerHandler.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class InputSystem;
class Runtime;
class Selectable;

class EventSystem : public PointerSink {
public:
    // The runtime's event system, installed with the input system (once) and made its sink.
    static EventSystem& Install(Runtime& runtime);

    EventSystem(Runtime& runtime, InputSystem& input) : runtime_(runtime), input_(input) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The component that hears presses no UI element takes (nullptr: nobody). It is held
    // weakly, so it lapses with its scene.
    void SetWorldReceiver(Component* receiver) { worldReceiver_ = receiver; }
    Component* worldReceiver() const { return worldReceiver_.Get(); }

    // The object of the topmost graphic at a screen point that takes presses, or nullptr.
    GameObject* RaycastUI(const Vector2& screenPoint) const;
    bool IsPointerOverUI(const Vector2& screenPoint) const { return RaycastUI(screenPoint) != nullptr; }
    // The nearest object from `object` upward with an active, enabled handler for `type`.
    static GameObject* HandlerObject(GameObject* object, PointerEventType type);

    // The name of the object the latest click went to ("" before any): what a test or a bug
    // report reads to tell which button a real pointer hit.
    const std::string& lastClicked() const { return lastClicked_; }

    // The text field (or other control) that keys and typed text go to.
    Selectable* selected() const { return selected_.Get(); }
    void SetSelected(Selectable* selectable);

    void PointerDown(const PointerEvent& event) override;
    void PointerDrag(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;
    void FrameInputDone() override;

private:
    void Deliver(GameObject* object, PointerEventType type, const PointerEvent& event) const;
    void DeliverToWorld(void (Component::*entry)(const PointerEvent&), const PointerEvent& event) const;
    // Enter and exit as the pointer moves from the element it was over onto `over`.
    void UpdateHover(GameObject* over, const PointerEvent& event);

    Runtime& runtime_;
    InputSystem& input_;
    Ref<Component> worldReceiver_;
    bool pressOnUI_ = false;
    Ref<GameObject> pressObject_;
    Ref<GameObject> dragObject_;
    std::vector<Ref<GameObject>> hovered_;  // the element under the pointer and its parents
    Ref<Selectable> selected_;
    std::string lastClicked_;
};

}  // namespace engine
