#include "engine/physics/Rigidbody.h"

#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::MovePosition(const Vector3& position) {
    if (isActiveAndEnabled()) {
        pendingPosition_ = position;
    }
}

Vector3 Rigidbody::position() const {
    return transform().Position();
}

void Rigidbody::OnEnable() {
    stepDisplacement_ = Vector3(0.0f);
    if (PhysicsWorld* world = runtime().services().Get<PhysicsWorld>(); world != nullptr) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    // A move asked for before the body was switched off must not happen when it comes back.
    pendingPosition_.reset();
    if (PhysicsWorld* world = runtime().services().Get<PhysicsWorld>(); world != nullptr) {
        world->Remove(*this);
    }
}

}  // namespace engine
