#pragma once
// The physics of a game session: it knows the enabled colliders and bodies of the scene, moves
// the bodies and reports contacts once per fixed step, and answers ray casts.
//
//     engine::PhysicsWorld::Install(runtime);   // before or after the scene is built
//     auto* physics = runtime.services().Get<engine::PhysicsWorld>();
//     auto hit = physics->Raycast(camera.ScreenPointToRay(press), 200.0f, engine::Layers::Mask(8));
//
// Each fixed step, after the components' FixedUpdate, the step carries every body to where
// MovePosition (and, for a body that is not kinematic, its velocity) sends it, sweeps each
// body's boxes along that movement against every other box, and calls the enter callbacks of
// contacts that begin: OnCollisionEnter on every enabled component of both objects for a solid
// contact, OnTriggerEnter for a trigger contact. A contact that lasts is not reported again; one
// that ends and begins again is. Boxes in contact share more than kContactEpsilon on every axis,
// so pieces in neighbouring cells, face to face, are not in contact. Two boxes without a body
// never meet. The contacts of one step are reported in the order they began within the step;
// the moving party of a contact hears it first.
//
// Disabled components, and components of inactive objects, hear nothing. A contact is not
// reported at all once a callback earlier in the step has switched off one of its colliders
// (a car removed on impact never reaches the next box); once its report has begun, both
// parties hear it.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/PhysicsTypes.h"
#include "engine/Tracked.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Runtime;

class PhysicsWorld {
public:
    static constexpr float kContactEpsilon = 1e-3f;

    // Adds a world to the runtime's services (once: a second call returns the first world),
    // steps it in every fixed step, and takes in the colliders and bodies already enabled in
    // the active scene.
    static PhysicsWorld& Install(Runtime& runtime);

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of `deltaTime` seconds (the runtime passes the fixed step).
    void Step(float deltaTime);

    // The nearest box that `ray` enters within `maxDistance`, among the enabled colliders whose
    // object's layer is in `layerMask`. A box the ray starts inside is not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                      LayerMask layerMask = Layers::kAll,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;

    // [Called by colliders and bodies as they are enabled and disabled]
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    // A pair in contact, in either order. The Refs tell whether the addresses still belong
    // to the colliders that made the contact.
    struct Contact {
        const Collider* first;
        const Collider* second;
        Ref<Collider> firstAlive;
        Ref<Collider> secondAlive;
    };
    // A collider as this step sees it.
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        Bounds end;
        Vector3 displacement;
    };
    struct ContactBegin {
        Ref<Collider> first;
        Ref<Collider> second;
        Vector3 firstDisplacement;
        Vector3 secondDisplacement;
        Vector3 point;
        float fraction;
        bool trigger;
    };

    void MoveBodies(float deltaTime);
    // The same answer as Collider::attachedRigidbody, from the few enabled bodies.
    Rigidbody* BodyOf(const Collider& collider) const;
    void FindContacts();
    bool WasInContact(const Collider* first, const Collider* second) const;
    void Report(const ContactBegin& begin, float deltaTime);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> contacts_;
    // Working lists of a step, kept between steps to spare their allocations.
    std::vector<Entry> entries_;
    std::vector<Contact> nextContacts_;
    std::vector<ContactBegin> begins_;
};

}  // namespace engine
