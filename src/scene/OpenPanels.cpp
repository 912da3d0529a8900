/*
 * Finds the described panels that are showing and picks the front one that has an answer.
 * OpenPanels pairs each description with its scene object, and TopmostAnswerable ranks those pairs
 * by the sorting order of their root canvas.
 */
#include "scene/OpenPanels.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

// A nested canvas counts with its root's order, and an object under no canvas counts as 0.
int SortingOrderOf(const engine::GameObject& object) {
    engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    return canvas != nullptr ? canvas->rootCanvas().sortingOrder() : 0;
}

}  // namespace

std::vector<OpenPanel> OpenPanels(engine::Runtime& runtime) {
    std::vector<OpenPanel> open;
    const UiLibrary* library = runtime.services().Get<UiLibrary>();
    if (library == nullptr) {
        return open;
    }
    for (const UiPanel& panel : library->descriptions().panels) {
        engine::GameObject* object = runtime.scene().Find(panel.name);
        if (object != nullptr && object->activeInHierarchy() &&
            engine::CanvasGroup::GroupAlpha(*object) > 0.0f) {
            open.push_back({&panel, object});
        }
    }
    return open;
}

const OpenPanel* TopmostAnswerable(const std::vector<OpenPanel>& open) {
    const OpenPanel* topmost = nullptr;
    for (const OpenPanel& panel : open) {
        // With >= a tie goes to the later entry: orders 5, 5, 3 pick the second. The result points
        // into `open`, so the vector must outlive it.
        if (!panel.description->answer.empty() &&
            (topmost == nullptr || SortingOrderOf(*panel.object) >= SortingOrderOf(*topmost->object))) {
            topmost = &panel;
        }
    }
    return topmost;
}

}  // namespace scene
