#pragma once
// A box collider: `center` and `size` in the object's local space, carried into the world by
// the object's transform (position, rotation and scale through its parents).
//
// The physics works with world-aligned boxes only, which is exact for the quarter turns the
// pieces of a lot make. Any other rotation is a mistake in the scene: it is logged once per
// collider, and the box that encloses the turned box is used.

#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& boxCenter, const Vector3& boxSize) : center(boxCenter), size(boxSize) {}

    Bounds bounds() const override;

    Vector3 center{0.0f};
    Vector3 size{1.0f};

private:
    mutable bool reportedRotation_ = false;
};

}  // namespace engine
