#pragma once
// The base of every collider: a shape on its GameObject that takes part in contacts and ray
// casts while the collider is enabled and its object active. The layer and tag are the
// object's (GameObject::layer, GameObject::tag), as in the authoring engine.
//
// A collider belongs to the nearest enabled Rigidbody on its object or a parent; one without a body
// stands still as far as the physics is concerned (moving it is a teleport, never a sweep).
// A contact with a trigger collider on either side is a trigger contact (OnTriggerEnter), any
// other a solid one (OnCollisionEnter).

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    // The box this collider fills in the world now.
    virtual Bounds bounds() const = 0;

    Rigidbody* attachedRigidbody() const;
    int layer() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool isTrigger = false;

protected:
    // Joining and leaving the physics world follow enable and disable; subclasses cannot
    // override them, so no collider can forget to leave.
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
