/*
 * Finds the collider's body up the parent chain, and joins or leaves the physics world's list on
 * enable and disable.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        // A disabled body is passed over and the search goes on to the parents;
        // PhysicsWorld::BodyOf must give the same answer.
        if (Rigidbody* body = at->gameObject().GetComponent<Rigidbody>();
            body != nullptr && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

int Collider::layer() const {
    return gameObject().layer();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

void Collider::OnEnable() {
    // With no world installed yet this does nothing; PhysicsWorld::Install later takes in the
    // colliders already enabled.
    if (PhysicsWorld* world = runtime().services().Get<PhysicsWorld>(); world != nullptr) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = runtime().services().Get<PhysicsWorld>(); world != nullptr) {
        world->Remove(*this);
    }
}

}  // namespace engine
