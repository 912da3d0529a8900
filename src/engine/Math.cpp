#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Wraps an angle in degrees into [0, 360); tiny negatives from rounding become 0, not 360.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f - 1e-4f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& eulerDegrees) {
    const Quaternion qx = glm::angleAxis(glm::radians(eulerDegrees.x), Vectors::kRight);
    const Quaternion qy = glm::angleAxis(glm::radians(eulerDegrees.y), Vectors::kUp);
    const Quaternion qz = glm::angleAxis(glm::radians(eulerDegrees.z), Vectors::kForward);
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // For R = Ry * Rx * Rz: m[1][2] = -sin x, m[0][2] = sin y cos x, m[2][2] = cos y cos x,
    // m[1][0] = cos x sin z, m[1][1] = cos x cos z (row, column). glm stores columns first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace engine
