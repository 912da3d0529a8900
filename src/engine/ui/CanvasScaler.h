#pragma once
// How a root canvas maps canvas units to screen pixels. ScaleWithScreenSize keeps a layout made
// for `referenceResolution` in proportion: the scale is the width ratio, the height ratio, or a
// blend of the two taken in log space (matchWidthOrHeight 0 = width, 1 = height, 0.5 = halfway),
// so a window twice as wide and half as tall as the reference scales by 1 at 0.5. ShorterSide
// instead matches the window's shorter side to the reference's shorter side, whichever way the
// window is turned: the canvas is then never shorter than the reference's short side in either
// direction, so a layout that fits a square of that side fits every window. Constant pixel
// size uses `scaleFactor` whatever the window.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, ShorterSide };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float scale) { constantScale_ = scale; }

    // The scale for a screen of `screen` pixels; always positive.
    float ScaleFactorFor(const Vector2& screen) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
};

}  // namespace engine
