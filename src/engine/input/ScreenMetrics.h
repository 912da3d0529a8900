#pragma once
// The size of the game's window (or the phone's screen) in pixels. The desktop layer sets it when
// the window opens or resizes; headless runs keep the portrait default. Canvases scale to it and
// pointer positions are in the same pixels (origin lower-left, y up).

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

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace engine
