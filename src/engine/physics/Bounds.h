#pragma once
// An axis-aligned box in world space, the only shape the physics needs: the pieces of a lot
// turn only by quarter turns, so every collider stays aligned with the world axes.

#include <optional>

#include "engine/Math.h"
#include "engine/PhysicsTypes.h"

namespace engine {

struct Bounds {
    static Bounds FromCenterSize(const Vector3& center, const Vector3& size) {
        const Vector3 half = glm::abs(size) * 0.5f;
        return {center - half, center + half};
    }

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Bounds Translated(const Vector3& offset) const { return {min + offset, max + offset}; }

    // True when the boxes share more than `epsilon` on every axis. Boxes whose faces merely
    // touch (two cars in neighbouring cells) do not overlap.
    bool Overlaps(const Bounds& other, float epsilon) const;

    // Where `ray` enters this box: the distance along the ray and the normal of the face it
    // comes in through. A ray that starts inside the box does not hit it.
    std::optional<float> IntersectRay(const Ray& ray, Vector3* normal = nullptr) const;

    Vector3 min{0.0f};
    Vector3 max{0.0f};
};

}  // namespace engine
