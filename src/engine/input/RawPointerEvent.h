#pragma once
// A pointer event as the device layer reports it, before the input system pairs it with its
// press: down, move or up at a screen position in pixels (origin lower-left, y up).

#include "engine/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct RawPointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{0.0f};
    int pointerId = 0;
};

}  // namespace engine
