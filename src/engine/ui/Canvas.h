#pragma once
// The root of a piece of UI. A screen-space overlay canvas covers the window: its rectangle is
// the screen divided by its scale factor (its CanvasScaler's, 1 without one), so layouts written
// for the reference resolution keep their proportions on any window. Canvases draw, and take
// pointer presses, by ascending sortingOrder; within one, later siblings draw over earlier ones.
//
// A canvas under another canvas belongs to it, unless overrideSorting gives it a sorting order
// of its own. A world-space canvas (a panel lying over the lot) has the size its RectTransform
// gives it and is placed in the world by its Transform; the renderer draws it with the camera,
// and the event system leaves it to the world's own ray casts.
//
// Adding a Canvas gives its object a RectTransform if it has none.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrideSorting) { overrideSorting_ = overrideSorting; }

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas& rootCanvas();
    // The sorting order this canvas draws with: its own when it is a root or overrides sorting,
    // otherwise that of the canvas it belongs to.
    int EffectiveSortingOrder();
    // The root canvas's scale from canvas units to screen pixels.
    float scaleFactor();
    // The window size in pixels (the ScreenMetrics service, or its default without one).
    Vector2 ScreenSize() const;
    // A root canvas's size in canvas units.
    Vector2 RootSize();
    // nullptr until the canvas first wakes on an object that had no RectTransform.
    RectTransform* rectTransform() const;

protected:
    void Awake() override;

private:
    Canvas* parentCanvas() const;
    float ScaleFactorOn(const Vector2& screenSize);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
