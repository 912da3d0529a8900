#pragma once
// One pointer (finger or mouse) event as components receive it. Screen positions are in pixels
// with the origin at the lower-left corner and y growing upward.

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    Vector2 position{0.0f};       // where the pointer is now
    Vector2 pressPosition{0.0f};  // where it went down
    Vector2 delta{0.0f};          // movement since the previous event of this pointer
};

}  // namespace engine
