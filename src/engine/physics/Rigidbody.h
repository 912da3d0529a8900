#pragma once
// A body that the physics step moves and checks for contacts: its colliders (on its object and
// the children without a body of their own) sweep along each step's movement, so a fast car
// meets the first piece in its way and never passes through it.
//
// Kinematic bodies (the default, and what the game's cars are) move only where the game puts
// them: MovePosition from FixedUpdate, applied and swept by the next physics step. Writing the
// transform instead is a teleport: contacts are then found only where the body lands, which
// suits placing a pooled car for a new level. A body that is not kinematic is also carried by
// `velocity` each step (no gravity, no forces, no push-back: contacts are reported and the game
// decides). Zeroing `velocity` on a crash stops it.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    // The body goes to `position` at the next physics step, sweeping its colliders along the
    // way; a later call before that step replaces the target. Ignored while the body is
    // disabled or its object inactive.
    void MovePosition(const Vector3& position);
    Vector3 position() const;

    // Units per second; carries only a body that is not kinematic.
    Vector3 velocity{0.0f};
    bool isKinematic = true;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    std::optional<Vector3> pendingPosition_;
    Vector3 stepDisplacement_{0.0f};  // how far the last physics step carried the body
};

}  // namespace engine
