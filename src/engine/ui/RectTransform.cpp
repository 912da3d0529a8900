/*
 * Place climbs through directly linked parent rectangles to the topmost one, then PlaceIn maps
 * each element into its parent on the way back down. Sizes, canvas rectangles and screen
 * rectangles all derive from that placement. Nothing is cached, so each read repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetSize(const Vector2& size) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2(0.0f);
    // Inverts the size sum in PlaceIn: with anchors 0 to 1 in a parent 200 wide, a size of 150
    // stores -50. Without a parent rectangle the size is stored unchanged.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize;
}

void RectTransform::Stretch() {
    anchorMin_ = Vector2(0.0f);
    anchorMax_ = Vector2(1.0f);
    anchoredPosition_ = Vector2(0.0f);
    sizeDelta_ = Vector2(0.0f);
}

Rect RectTransform::rect() const {
    const Vector2 own = size();
    // Local coordinates have the pivot at zero: a width of 100 with pivot 0.5 starts at -50.
    return Rect{-pivot_ * own, own};
}

Rect RectTransform::CanvasRect() const {
    return CanvasRectAt(Place());
}

Rect RectTransform::CanvasRectAt(const Placement& placement) const {
    const Vector2 a = placement.origin + placement.scale * (-pivot_ * placement.size);
    const Vector2 b = placement.origin + placement.scale * ((Vector2(1.0f) - pivot_) * placement.size);
    // A negative scale mirrors the element; the rectangle stays the same region.
    const Vector2 low = glm::min(a, b);
    return Rect{low, glm::max(a, b) - low};
}

Rect RectTransform::ScreenRect() const {
    const Rect inCanvas = CanvasRect();
    Canvas* root = rootCanvas();
    // Without a canvas, one unit counts as one pixel.
    const float scale = root != nullptr ? root->scaleFactor() : 1.0f;
    return Rect{inCanvas.min * scale, inCanvas.size * scale};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* nearest = canvas();
    return nearest != nullptr ? &nearest->rootCanvas() : nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        // A root: a canvas spans the screen (or its own size in the world); a loose element keeps
        // its own size about its anchored position.
        Canvas* own = gameObject().GetComponent<Canvas>();
        const Vector2 size = own != nullptr ? own->RootSize() : sizeDelta_;
        if (own != nullptr) {
            // This origin puts the canvas's lower-left corner at (0, 0) whatever its pivot. Its
            // own local scale is left out.
            return Placement{pivot_ * size, Vector2(1.0f), size};
        }
        const Vector3& scale = transform().LocalScale();
        return Placement{anchoredPosition_, Vector2(scale.x, scale.y), size};
    }
    return PlaceIn(parent->Place(), *parent);
}

// Along x, take a parent 200 wide with pivot 0.5, origin 100 and scale 1, and a child with anchors
// 0.5 to 1, pivot 0, position 10 and sizeDelta -20. The region starts at 0 and is 100 wide, so the
// child's pivot lands at 110 and its width is 80.
RectTransform::Placement RectTransform::PlaceIn(const Placement& above, const RectTransform& parent) const {
    const Vector2 parentMin = -parent.pivot_ * above.size;
    const Vector2 regionMin = parentMin + anchorMin_ * above.size;
    const Vector2 regionSize = (anchorMax_ - anchorMin_) * above.size;
    const Vector2 pivotAt = regionMin + regionSize * pivot_ + anchoredPosition_;
    const Vector3& scale = transform().LocalScale();
    // The origin uses the parent's scale only, so scaling an element leaves its own pivot in
    // place.
    return Placement{above.origin + above.scale * pivotAt, above.scale * Vector2(scale.x, scale.y),
                     regionSize + sizeDelta_};
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    // Looks at the direct parent only: a plain object in between breaks the chain, and the element
    // is placed as a root.
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine
