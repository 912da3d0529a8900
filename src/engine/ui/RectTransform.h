#pragma once
// Where a UI element sits in its parent's rectangle, as the authoring engine lays UI out:
//
//   - the anchors (anchorMin, anchorMax) are fractions of the parent's rectangle; together they
//     mark the region the element is attached to (a point when they are equal);
//   - the element's size is the anchor region's size plus sizeDelta;
//   - anchoredPosition is where the element's pivot sits, measured from the pivot-weighted point
//     of the anchor region.
//
// A parent's rectangle drives its children: stretch anchors follow the parent's size, point
// anchors keep a fixed size. The element's Transform contributes only its local scale (about the
// pivot), which is what pop and breathing animations tween; rotation and position of UI objects
// are not used.
//
// The rectangle of a root canvas is the screen in canvas units (see Canvas). Everything is
// computed on read, so a change anywhere up the hierarchy shows at once.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    void SetSizeDelta(const Vector2& sizeDelta) { sizeDelta_ = sizeDelta; }
    // Sets sizeDelta so the element gets this size in its parent's current rectangle.
    void SetSize(const Vector2& size);
    // Fills the parent: anchors (0,0)-(1,1), no offsets.
    void Stretch();

    // The element's size in its own units (before its and its parents' scale).
    Vector2 size() const { return Place().size; }
    // Its own rectangle, relative to its pivot (the authoring engine's `rect`).
    Rect rect() const;
    // Its rectangle in its root canvas's units (origin at the canvas's lower-left corner), with
    // the scale of this element and its parents applied.
    Rect CanvasRect() const;
    // The same in screen pixels: the canvas rectangle times the root canvas's scale factor.
    Rect ScreenRect() const;
    // The canvas of the nearest canvas object at or above this one, or nullptr.
    Canvas* canvas() const;
    // The outermost canvas above this element: its scale factor and render mode apply.
    Canvas* rootCanvas() const;

    // A local-to-canvas mapping: canvasPoint = origin + scale * localPoint, where local points
    // are relative to the element's pivot. The draw walk uses it to place what it draws.
    struct Placement {
        Vector2 origin{0.0f};
        Vector2 scale{1.0f};
        Vector2 size{0.0f};
    };
    Placement Place() const;
    // The same, given the placement of the parent element (a walk down the hierarchy reuses
    // each parent's instead of climbing again for every child).
    Placement PlaceIn(const Placement& parent, const RectTransform& parentRect) const;
    // Its rectangle in canvas units for a placement of its own.
    Rect CanvasRectAt(const Placement& placement) const;

private:
    RectTransform* parentRect() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f};
};

}  // namespace engine
