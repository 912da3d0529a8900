/*
 * Flattens the scene's active canvases into one list in drawing order. A depth-first walk gathers
 * graphics into batches, one for each outermost canvas and each nested one that overrides sorting;
 * the batches are then sorted and joined. Scale, group alpha and placement are passed down the
 * walk rather than looked up for each element.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Batch {
    Canvas* canvas;
    int sortingOrder;
    std::vector<UIDrawItem> items;
};

// What a walk carries from a parent to its children, so no element climbs the hierarchy again.
struct Context {
    // An index, since adding a batch can move the vector's storage; -1 until a canvas is reached,
    // and graphics met before that are skipped.
    int batch = -1;
    float scaleFactor = 1.0f;  // of the root canvas
    float groupAlpha = 1.0f;
    const RectTransform* parentRect = nullptr;
    RectTransform::Placement parentPlacement;
};

// The context is taken by value, so what one child changes does not leak to its siblings.
void Walk(GameObject& object, Context context, std::vector<Batch>& batches) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) {
            // A disabled canvas hides its whole subtree, nested canvases included.
            return;
        }
        // Tested before the batch is opened below, so only the outermost canvas sets the scale.
        if (context.batch < 0) {
            context.scaleFactor = canvas->scaleFactor();
        }
        if (context.batch < 0 || canvas->overrideSorting()) {
            batches.push_back(Batch{canvas, canvas->EffectiveSortingOrder(), {}});
            context.batch = static_cast<int>(batches.size()) - 1;
        }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled()) {
            // Groups multiply: 0.5 inside 0.5 draws at 0.25.
            context.groupAlpha *= group->alpha();
        }
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr) {
        context.parentPlacement = context.parentRect != nullptr
                                      ? rect->PlaceIn(context.parentPlacement, *context.parentRect)
                                      : rect->Place();
    }
    // Null for an object without a rectangle, so its children fall back to Place and are laid out
    // as roots, just as RectTransform does by itself.
    context.parentRect = rect;
    if (context.batch >= 0 && rect != nullptr) {
        // This reference must not outlive the block: the recursion below can add batches and
        // invalidate it.
        Batch& batch = batches[static_cast<std::size_t>(context.batch)];
        const Rect inCanvas = rect->CanvasRectAt(context.parentPlacement);
        const Rect onScreen{inCanvas.min * context.scaleFactor, inCanvas.size * context.scaleFactor};
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->enabled()) {
                Color color = graphic->color();
                color.a *= context.groupAlpha;
                batch.items.push_back(UIDrawItem{graphic, batch.canvas, inCanvas, onScreen, color});
            }
        }
    }
    // Children follow their parent's graphics in the list, in sibling order.
    for (const Transform* child : object.transform().Children()) {
        Walk(child->gameObject(), context, batches);
    }
}

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(const Scene& scene) {
    std::vector<Batch> batches;
    for (GameObject* root : scene.RootObjects()) {
        Walk(*root, Context{}, batches);
    }
    // Stability matters: batches of equal order keep the order in which the walk met them.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIDrawItem> items;
    for (Batch& batch : batches) {
        items.insert(items.end(), batch.items.begin(), batch.items.end());
    }
    return items;
}

}  // namespace engine
