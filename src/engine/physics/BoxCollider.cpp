#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Quarter turns give a rotation matrix of 0s and ±1s; allow for float rounding.
bool IsQuarterTurn(const glm::mat3& rotation) {
    constexpr float kTolerance = 1e-3f;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const float value = std::abs(rotation[column][row]);
            if (value > kTolerance && std::abs(value - 1.0f) > kTolerance) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Bounds BoxCollider::bounds() const {
    const Transform& placed = transform();
    const glm::mat3 rotation = glm::mat3_cast(placed.Rotation());
    if (!reportedRotation_ && !IsQuarterTurn(rotation)) {
        reportedRotation_ = true;
        Log::Error("Physics", "the box of " + gameObject().name() +
                                  " is turned by other than quarter turns; its enclosing box is used");
    }
    // The world extent along each axis: the turned local extents, each taken positive.
    const Vector3 localSize = size * placed.LossyScale();
    glm::mat3 extent = rotation;
    for (int column = 0; column < 3; ++column) {
        extent[column] = glm::abs(extent[column]);
    }
    return Bounds::FromCenterSize(placed.TransformPoint(center), extent * glm::abs(localSize));
}

}  // namespace engine
