/*
 * Answers questions about a canvas by walking up to the canvases above it. Scale comes from the
 * root canvas and its scaler, sorting order from the nearest canvas entitled to its own. Nothing
 * is cached, so a change of parent, scaler or window size shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = root->parentCanvas()) {
        root = above;
    }
    return *root;
}

// Climbs until a canvas overrides sorting or has no canvas above it. A plain canvas under an
// overriding one of order 5 yields 5, even if the root has order 0.
int Canvas::EffectiveSortingOrder() {
    Canvas* at = this;
    while (!at->overrideSorting_) {
        Canvas* above = at->parentCanvas();
        if (above == nullptr) {
            break;
        }
        at = above;
    }
    return at->sortingOrder_;
}

float Canvas::scaleFactor() {
    return ScaleFactorOn(ScreenSize());
}

float Canvas::ScaleFactorOn(const Vector2& screenSize) {
    Canvas& root = rootCanvas();
    if (root.renderMode_ == RenderMode::WorldSpace) {
        return 1.0f;
    }
    const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    return scaler != nullptr && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}

Vector2 Canvas::ScreenSize() const {
    const ScreenMetrics* screen = runtime().services().Get<ScreenMetrics>();
    return screen != nullptr ? screen->size() : ScreenMetrics().size();
}

Vector2 Canvas::RootSize() {
    if (renderMode_ == RenderMode::WorldSpace) {
        const RectTransform* rect = rectTransform();
        return rect != nullptr ? rect->sizeDelta() : Vector2(0.0f);
    }
    // The screen asked once: a fitted panel asks for its canvas's size every frame.
    const Vector2 screenSize = ScreenSize();
    // On a 540 by 960 screen with a scale of 0.5, the canvas measures 1080 by 1920 units.
    return screenSize / ScaleFactorOn(screenSize);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Canvas::Awake() {
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

// The search starts at the parent object, so a canvas cannot be found as its own parent, which
// would keep rootCanvas looping.
Canvas* Canvas::parentCanvas() const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace engine
