/*
 * Routes each pointer press to the UI or to the world and keeps it there until release.
 * PointerDown casts into the UI and records the outcome in pressOnUI_, pressObject_ and
 * dragObject_; PointerDrag and PointerUp read those instead of choosing again. Objects are held
 * through Ref and fetched with Get() when an event needs them. Hover is updated only during a
 * press on the UI, and the selection lasts between presses.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

void CallHandler(PointerHandler& handler, PointerEventType type, const PointerEvent& event) {
    switch (type) {
        case PointerEventType::Down:
            handler.OnPointerDown(event);
            break;
        case PointerEventType::Drag:
            handler.OnDrag(event);
            break;
        case PointerEventType::Up:
            handler.OnPointerUp(event);
            break;
        case PointerEventType::Click:
            handler.OnPointerClick(event);
            break;
        case PointerEventType::Enter:
            handler.OnPointerEnter(event);
            break;
        case PointerEventType::Exit:
            handler.OnPointerExit(event);
            break;
    }
}

// Applies the same three tests as Deliver. If they drifted apart, the climb could settle on an
// object whose handlers then ignore the event.
bool TakesEvent(const GameObject& object, PointerEventType type) {
    for (const auto& component : object.Components()) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        if (handler != nullptr && handler->isActiveAndEnabled() && handler->Handles(type)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EventSystem& EventSystem::Install(Runtime& runtime) {
    if (EventSystem* existing = runtime.services().Get<EventSystem>()) {
        return *existing;
    }
    // The input system comes first because the event system keeps a reference to it.
    InputSystem& input = InputSystem::Install(runtime);
    EventSystem& events = runtime.services().Emplace<EventSystem>(runtime, input);
    input.SetSink(&events);
    return events;
}

GameObject* EventSystem::RaycastUI(const Vector2& screenPoint) const {
    const std::vector<UIDrawItem> items = CollectUIDrawList(runtime_.scene());
    // Walks the draw list backwards, since what is drawn last lies on top. A graphic that fails
    // one of the tests is passed over and the one beneath it gets its chance.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        GameObject& object = it->graphic->gameObject();
        if (it->graphic->raycastTarget() &&
            it->canvas->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay &&
            it->screenRect.Contains(screenPoint) && CanvasGroup::AllowsRaycasts(object)) {
            return &object;
        }
    }
    return nullptr;
}

GameObject* EventSystem::HandlerObject(GameObject* object, PointerEventType type) {
    for (Transform* at = object != nullptr ? &object->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (TakesEvent(at->gameObject(), type)) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// Selecting what is already selected calls nothing. Otherwise the new selection is stored before
// the callbacks run, so code called from OnDeselect or OnSelect already sees it through
// selected().
void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.Get();
    if (previous == selectable) {
        return;
    }
    selected_ = selectable;
    if (previous != nullptr) {
        previous->OnDeselect();
    }
    if (selectable != nullptr) {
        selectable->OnSelect();
    }
}

void EventSystem::PointerDown(const PointerEvent& event) {
    GameObject* hit = RaycastUI(event.position);
    // Set from the hit, not from finding a handler: a graphic without one still keeps the press
    // from the world.
    pressOnUI_ = hit != nullptr;
    pressObject_ = nullptr;
    dragObject_ = nullptr;
    if (!pressOnUI_) {
        SetSelected(nullptr);
        DeliverToWorld(&Component::OnPointerDown, event);
        return;
    }
    UpdateHover(hit, event);
    GameObject* press = HandlerObject(hit, PointerEventType::Down);
    if (press == nullptr) {
        // An object that handles only clicks must still be recorded as the press object, or
        // PointerUp would have nothing to compare the release with. Delivering the down to it then
        // does nothing.
        press = HandlerObject(hit, PointerEventType::Click);
    }
    pressObject_ = press;
    // Looked up separately from the press, so a child can take the press while one of its parents
    // takes the drag.
    dragObject_ = HandlerObject(hit, PointerEventType::Drag);
    // Pressing the selected control itself keeps it selected. With no press object the comparison
    // also differs, so the selection ends.
    if (Selectable* selection = selected_.Get(); selection != nullptr && &selection->gameObject() != press) {
        SetSelected(nullptr);
    }
    Deliver(press, PointerEventType::Down, event);
}

void EventSystem::PointerDrag(const PointerEvent& event) {
    if (!pressOnUI_) {
        DeliverToWorld(&Component::OnDrag, event);
        return;
    }
    UpdateHover(RaycastUI(event.position), event);
    Deliver(dragObject_.Get(), PointerEventType::Drag, event);
}

void EventSystem::PointerUp(const PointerEvent& event) {
    if (!pressOnUI_) {
        DeliverToWorld(&Component::OnPointerUp, event);
        return;
    }
    // The press state is cleared before handlers run; the local copy of the press object serves
    // the up and the click.
    pressOnUI_ = false;
    GameObject* press = pressObject_.Get();
    pressObject_ = nullptr;
    dragObject_ = nullptr;
    Deliver(press, PointerEventType::Up, event);
    // The UI is cast again after the up was delivered, so whatever its handlers changed counts.
    // Pressing one button and releasing over another sends the up to the first and a click to
    // neither.
    if (press != nullptr && HandlerObject(RaycastUI(event.position), PointerEventType::Click) == press) {
        lastClicked_ = press->name();
        Deliver(press, PointerEventType::Click, event);
    }
    // With nothing under the pointer, every object still hovered gets its exit, after the click.
    UpdateHover(nullptr, event);
}

void EventSystem::FrameInputDone() {
    if (Selectable* selection = selected_.Get()) {
        selection->OnFrameInput(input_);
    }
}

void EventSystem::Deliver(GameObject* object, PointerEventType type, const PointerEvent& event) const {
    if (object == nullptr) {
        return;
    }
    // By index, and re-checked: a handler may add components or deactivate its object.
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(components[i].get());
        // Every handler on the object that takes this type gets the event, not just the first.
        if (handler == nullptr || !handler->isActiveAndEnabled() || !handler->Handles(type)) {
            continue;
        }
        // Caught inside the loop, so a std::exception from one handler is logged and the remaining
        // handlers still run.
        try {
            CallHandler(*handler, type, event);
        } catch (const std::exception& error) {
            Log::Error("EventSystem", "pointer handler on " + object->name() + " threw: " + error.what());
        }
    }
}

void EventSystem::DeliverToWorld(void (Component::*entry)(const PointerEvent&),
                                 const PointerEvent& event) const {
    Component* receiver = worldReceiver_.Get();
    // Checked for each event, so a receiver disabled in the middle of a press hears neither its
    // later drags nor its up.
    if (receiver == nullptr || !receiver->isActiveAndEnabled()) {
        return;
    }
    try {
        (receiver->*entry)(event);
    } catch (const std::exception& error) {
        Log::Error("EventSystem", std::string("world pointer receiver threw: ") + error.what());
    }
}

// Compares the old and new chains from element to root and notifies only the differences. Moving
// from one star to its neighbour in a row sends an exit to the first and an enter to the second;
// the row and its parents are in both chains and hear nothing.
void EventSystem::UpdateHover(GameObject* over, const PointerEvent& event) {
    std::vector<GameObject*> chain;
    for (Transform* at = over != nullptr ? &over->transform() : nullptr; at != nullptr; at = at->parent()) {
        chain.push_back(&at->gameObject());
    }
    std::vector<GameObject*> previous;
    for (const Ref<GameObject>& object : hovered_) {
        // Objects that no longer exist drop out here and get no exit.
        if (GameObject* live = object.Get()) {
            previous.push_back(live);
        }
    }
    hovered_.assign(chain.begin(), chain.end());
    for (GameObject* left : previous) {
        if (std::find(chain.begin(), chain.end(), left) == chain.end()) {
            Deliver(left, PointerEventType::Exit, event);
        }
    }
    // Outermost first, as the pointer crosses the parent's edge before the child's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (std::find(previous.begin(), previous.end(), *it) == previous.end()) {
            Deliver(*it, PointerEventType::Enter, event);
        }
    }
}

}  // namespace engine
