/*
 * Computes a canvas scale from the settings and the screen size passed in, keeping no result
 * between calls.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    }
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        // Guards the divisions and logarithms below against zero or negative sizes.
        return 1.0f;
    }
    if (matchMode_ == ScreenMatchMode::ShorterSide) {
        return std::min(screen.x, screen.y) / std::min(referenceResolution_.x, referenceResolution_.y);
    }
    const float match = std::clamp(match_, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    // Blending logarithms treats doubling and halving evenly: ratios 4 and 1 at match 0.5 give 2,
    // not 2.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
