/*
 * Box tests worked axis by axis: boxes overlap only if they do on all three axes, and a ray hits
 * only where its three per-axis spans intersect.
 */
#include "engine/physics/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::Overlaps(const Bounds& other, float epsilon) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (max[axis] <= other.min[axis] + epsilon || min[axis] >= other.max[axis] - epsilon) {
            return false;
        }
    }
    return true;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray, Vector3* normal) const {
    float enter = -kUnlimitedDistance;
    float exit = kUnlimitedDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0.0f) {
            // Parallel to this pair of faces: in the slab all along, or never.
            if (origin < min[axis] || origin > max[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // Faces at 0 and 1, origin 3, direction -1 give 3 and 2; swapped, near is 2 and far 3.
        float near = (min[axis] - origin) / direction;
        float far = (max[axis] - origin) / direction;
        if (near > far) {
            std::swap(near, far);
        }
        // On a tie the earlier axis keeps the normal.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::fmin(exit, far);
    }
    // A negative enter means the ray starts inside the box or past it; no axis is set when the
    // direction is zero.
    if (enterAxis < 0 || enter > exit || enter < 0.0f) {
        return std::nullopt;
    }
    if (normal != nullptr) {
        *normal = Vector3(0.0f);
        (*normal)[enterAxis] = ray.direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    }
    return enter;
}

}  // namespace engine
