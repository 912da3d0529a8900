#include "engine/physics/BoxSweep.h"

#include <algorithm>
#include <utility>

namespace engine {

std::optional<SweepHit> SweepBox(const Bounds& moving, const Vector3& displacement, const Bounds& target,
                                 float epsilon) {
    // On each axis the boxes overlap by more than epsilon during an open interval of time;
    // they are in contact while all three intervals are open at once.
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = target.min[axis] + epsilon - moving.max[axis];
        const float high = target.max[axis] - epsilon - moving.min[axis];
        const float step = displacement[axis];
        if (step == 0.0f) {
            if (low >= 0.0f || high <= 0.0f) {
                return std::nullopt;
            }
            continue;
        }
        float from = low / step;
        float to = high / step;
        if (from > to) {
            std::swap(from, to);
        }
        enter = std::max(enter, from);
        exit = std::min(exit, to);
        if (enter >= exit) {
            return std::nullopt;
        }
    }
    const Bounds at = moving.Translated(displacement * enter);
    const Vector3 sharedMin = glm::max(at.min, target.min);
    const Vector3 sharedMax = glm::min(at.max, target.max);
    return SweepHit{enter, (sharedMin + sharedMax) * 0.5f};
}

}  // namespace engine
