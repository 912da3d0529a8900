#pragma once
// Keeps a piece of UI of a known size inside its canvas: the element (a group that fills its
// canvas, holding a card of `contentSize` in its middle) is scaled down uniformly, never up, so
// that the card with `margin` units round it fits the canvas. Checked every frame, since a
// window can change shape at any time. Its own element's scale is the fit's alone: animations
// belong on the objects inside it.
//
// A banner along the bottom of the screen (AdOverlay::BottomBand) is drawn over the canvas, so
// the element keeps to the canvas above it: its bottom edge rises by the band and the card fits
// the height left.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class FitToCanvas : public Component {
public:
    Vector2 contentSize{0.0f};
    float margin = 0.0f;

    // The scale that fits `contentSize` and its margin into a canvas of `canvasSize` units.
    static float ScaleToFit(const Vector2& contentSize, float margin, const Vector2& canvasSize);
    // Applies the scale for the element's canvas now (Update does it each frame).
    void Fit();

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace engine
