#pragma once
// The size of the game's window (or the phone's screen) in drawable pixels. The desktop layer
// keeps it equal to the window's drawable size (at start, on resize, on a DPI change); headless
// runs keep the portrait default. Canvases scale to it, cameras project to it, and pointer
// positions are in the same pixels (origin lower-left, y up).
//
// The window system reports pointer positions in its own units (points), which a high-DPI
// screen maps to several pixels each: pixelsPerPoint() is that factor, 1 headless.

#include "engine/Math.h"

namespace engine {

class ScreenMetrics {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel are kept at one, so nothing downstream divides by zero.
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // Factors that are not positive are kept at one.
    void SetPixelsPerPoint(float factor) { pixelsPerPoint_ = factor > 0.0f ? factor : 1.0f; }
    // A screen point (pixels, origin lower-left, y up) in window units with the origin at the
    // top-left, y down, as the window system reports the pointer.
    Vector2 ToWindowPoint(const Vector2& screenPoint) const {
        return {screenPoint.x / pixelsPerPoint_,
                (static_cast<float>(height_) - screenPoint.y) / pixelsPerPoint_};
    }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float pixelsPerPoint_ = 1.0f;
};

}  // namespace engine
