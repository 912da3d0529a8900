/*
 * Shrinks an element to fit its root canvas and keeps it clear of the band an AdOverlay takes at
 * the bottom. Fit sets position and size first, then the scale that ScaleToFit finds for the
 * remaining area. Without a RectTransform or a root canvas it changes nothing.
 */
#include "engine/ui/FitToCanvas.h"

#include <algorithm>

#include "engine/AdOverlay.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float FitToCanvas::ScaleToFit(const Vector2& contentSize, float margin, const Vector2& canvasSize) {
    float scale = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float needed = contentSize[axis] + 2.0f * margin;
        if (needed > 0.0f && canvasSize[axis] > 0.0f) {
            // Starting from 1 and taking the minimum means content is never enlarged. Content 1000
            // wide with margin 40 needs 1080, so a canvas 540 wide gives 0.5.
            scale = std::min(scale, canvasSize[axis] / needed);
        }
    }
    return scale;
}

void FitToCanvas::Fit() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = rect != nullptr ? rect->rootCanvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    const Vector2 canvasSize = canvas->RootSize();
    const auto* overlay = runtime().services().Get<AdOverlay>();
    const float band = overlay != nullptr ? overlay->BottomBandOn(canvasSize.y) : 0.0f;
    // The element fills the canvas but for the band, at either arrangement of its anchors' pivot.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, band * (1.0f - rect->pivot().y)});
    rect->SetSizeDelta({rect->sizeDelta().x, -band});
    const float scale = ScaleToFit(contentSize, margin, canvasSize - Vector2(0.0f, band));
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace engine
