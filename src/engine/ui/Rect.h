#pragma once
// An axis-aligned rectangle: its lower-left corner and its size, x right and y up.

#include "engine/Math.h"

namespace engine {

struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    // Edges included on the lower-left side only, so two touching rectangles never both hold a
    // point on their shared edge.
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
