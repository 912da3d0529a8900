#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Batch {
    Canvas* canvas;
    int sortingOrder;
    std::vector<UIDrawItem> items;
};

void Walk(GameObject& object, int batchIndex, std::vector<Batch>& batches) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        if (batchIndex < 0 || canvas->overrideSorting()) {
            batches.push_back(Batch{canvas, canvas->EffectiveSortingOrder(), {}});
            batchIndex = static_cast<int>(batches.size()) - 1;
        }
    }
    if (batchIndex >= 0) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->enabled()) {
                    batches[static_cast<std::size_t>(batchIndex)].items.push_back(
                        UIDrawItem{graphic, batches[static_cast<std::size_t>(batchIndex)].canvas,
                                   rect->CanvasRect(), rect->ScreenRect(), graphic->DisplayColor()});
                }
            }
        }
    }
    for (const Transform* child : object.transform().Children()) {
        Walk(child->gameObject(), batchIndex, batches);
    }
}

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(const Scene& scene) {
    std::vector<Batch> batches;
    for (GameObject* root : scene.RootObjects()) {
        Walk(*root, -1, batches);
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIDrawItem> items;
    for (Batch& batch : batches) {
        items.insert(items.end(), batch.items.begin(), batch.items.end());
    }
    return items;
}

}  // namespace engine
