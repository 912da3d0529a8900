#pragma once
// One stage of the bump a car or obstacle plays when it is hit: a tilt of `offset` degrees,
// reached along `easeFunction` in `duration` seconds. The stages play one after another.

#include "engine/Ease.h"

namespace kit {

struct CollisionData {
    engine::Ease easeFunction = engine::Ease::Linear;
    float duration = 0.0f;  // seconds
    float offset = 0.0f;    // degrees of tilt

    engine::Ease EaseFunction() const { return easeFunction; }
    float Duration() const { return duration; }
    float Offset() const { return offset; }
};

}  // namespace kit
