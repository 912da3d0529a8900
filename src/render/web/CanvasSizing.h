#pragma once
// How the canvas's size on the page becomes the game's drawable, and a point on the page a point
// on the game's screen. The page lays the canvas out in CSS pixels; a phone shows each of them as
// devicePixelRatio physical pixels, and the drawing buffer is sized to those so the game is as
// sharp as the screen. Pointer positions arrive in CSS pixels from the canvas's top-left corner,
// y down; the game's are drawable pixels from the lower-left, y up (engine/input/ScreenMetrics.h).

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace render {

struct CanvasSizing {
    glm::vec2 cssSize{1.0f};
    glm::ivec2 drawable{1};

    // `cssSize` times `devicePixelRatio`, rounded, at least one pixel each way. A ratio that is
    // not a positive number counts as 1. A side over `maxSide` (the largest drawing buffer the
    // context can have) shrinks both sides alike, so the picture keeps its shape and pointer
    // positions stay true: a browser would clamp the buffer on its own and stretch it.
    static CanvasSizing For(glm::vec2 cssSize, double devicePixelRatio, int maxSide) {
        const double ratio =
            std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
        CanvasSizing sizing;
        sizing.cssSize = glm::vec2(std::max(cssSize.x, 1.0f), std::max(cssSize.y, 1.0f));
        double width = std::round(sizing.cssSize.x * ratio);
        double height = std::round(sizing.cssSize.y * ratio);
        const double longer = std::max(width, height);
        if (maxSide > 0 && longer > maxSide) {
            width = std::floor(width * maxSide / longer);
            height = std::floor(height * maxSide / longer);
        }
        sizing.drawable =
            glm::ivec2(std::max(static_cast<int>(width), 1), std::max(static_cast<int>(height), 1));
        return sizing;
    }

    // Drawable pixels per CSS pixel: the game's ScreenMetrics::pixelsPerPoint().
    float PixelsPerPoint() const { return static_cast<float>(drawable.x) / cssSize.x; }

    glm::vec2 ToScreenPoint(glm::vec2 cssPoint) const {
        const glm::vec2 scale = glm::vec2(drawable) / cssSize;
        return {cssPoint.x * scale.x, static_cast<float>(drawable.y) - cssPoint.y * scale.y};
    }

    bool operator==(const CanvasSizing&) const = default;
};

}  // namespace render
