#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/GuardedCall.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxSweep.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A callback that throws must not cost the other parties their reports.
template <class Call>
void Guarded(const Component& component, const char* entry, Call&& call) {
    GuardedCall(
        "Physics", [&] { return std::string(entry) + " of " + component.gameObject().name(); },
        std::forward<Call>(call));
}

// Every enabled component of the receiver's object hears it, and those of its body's object
// when the collider sits on a child of the body.
template <class Call>
void Notify(const Collider& receiver, const char* entry, Call&& call) {
    GameObject* objects[2] = {&receiver.gameObject(), nullptr};
    if (const Rigidbody* body = receiver.attachedRigidbody();
        body != nullptr && &body->gameObject() != objects[0]) {
        objects[1] = &body->gameObject();
    }
    for (GameObject* object : objects) {
        if (object == nullptr) {
            continue;
        }
        // By index: a callback may add components.
        for (std::size_t i = 0; i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            if (component.isActiveAndEnabled()) {
                Guarded(component, entry, [&] { call(component); });
            }
        }
    }
}

template <class T>
void Unlist(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    if (PhysicsWorld* existing = runtime.services().Get<PhysicsWorld>(); existing != nullptr) {
        return *existing;
    }
    PhysicsWorld& world = runtime.services().Emplace<PhysicsWorld>();
    // Looked up at each step rather than captured, so a world removed from the services is
    // never stepped after it is gone.
    runtime.AddSystem(FramePhase::FixedStep, 0, "physics", [&runtime] {
        if (PhysicsWorld* installed = runtime.services().Get<PhysicsWorld>(); installed != nullptr) {
            installed->Step(static_cast<float>(runtime.clock().fixedDeltaTime()));
        }
    });
    for (GameObject* root : runtime.scene().RootObjects()) {
        for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
            if (collider->isActiveAndEnabled()) {
                world.Add(*collider);
            }
        }
        for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) {
            if (body->isActiveAndEnabled()) {
                world.Add(*body);
            }
        }
    }
    return world;
}

void PhysicsWorld::Step(float deltaTime) {
    MoveBodies(deltaTime);
    FindContacts();
    // Reports may switch parties off or move them; each is checked again as its turn comes.
    std::stable_sort(begins_.begin(), begins_.end(),
                     [](const ContactBegin& a, const ContactBegin& b) { return a.fraction < b.fraction; });
    for (const ContactBegin& begin : begins_) {
        Report(begin, deltaTime);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                TriggerQuery triggers) const {
    std::optional<RaycastHit> nearest;
    if (!(maxDistance >= 0.0f)) {
        return nearest;
    }
    for (Collider* collider : colliders_) {
        if (!Layers::Contains(layerMask, collider->layer()) ||
            (triggers == TriggerQuery::Ignore && collider->isTrigger)) {
            continue;
        }
        Vector3 normal(0.0f);
        const std::optional<float> distance = collider->bounds().IntersectRay(ray, &normal);
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->distance)) {
            continue;
        }
        nearest = RaycastHit{
            collider, &collider->gameObject(), collider->attachedRigidbody(), ray.GetPoint(*distance), normal,
            *distance};
    }
    return nearest;
}

void PhysicsWorld::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    Unlist(colliders_, &collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        bodies_.push_back(&body);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Unlist(bodies_, &body);
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    for (Rigidbody* body : bodies_) {
        const Vector3 start = body->position();
        Vector3 end = body->pendingPosition_.value_or(start);
        body->pendingPosition_.reset();
        if (!body->isKinematic) {
            end += body->velocity * deltaTime;
        }
        if (end != start) {
            body->transform().SetPosition(end);
        }
        body->stepDisplacement_ = end - start;
    }
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    for (const Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        for (Rigidbody* body : bodies_) {
            if (&body->gameObject() == &at->gameObject()) {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::FindContacts() {
    entries_.clear();
    for (Collider* collider : colliders_) {
        Rigidbody* body = BodyOf(*collider);
        entries_.push_back(
            {collider, body, collider->bounds(), body != nullptr ? body->stepDisplacement_ : Vector3(0.0f)});
    }
    nextContacts_.clear();
    begins_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& mover = entries_[i];
        if (mover.body == nullptr) {
            continue;
        }
        for (std::size_t j = 0; j < entries_.size(); ++j) {
            const Entry& other = entries_[j];
            // The boxes of one body never meet; a pair of bodies is looked at from its first.
            if (j == i || other.body == mover.body || (other.body != nullptr && j < i)) {
                continue;
            }
            // Seen from the other box, standing at its own start, the mover travels the
            // difference of the two movements.
            const std::optional<SweepHit> hit =
                SweepBox(mover.end.Translated(-mover.displacement), mover.displacement - other.displacement,
                         other.end.Translated(-other.displacement), kContactEpsilon);
            if (!hit) {
                continue;
            }
            nextContacts_.push_back({mover.collider, other.collider, mover.collider, other.collider});
            if (WasInContact(mover.collider, other.collider)) {
                continue;
            }
            // The party that moved hears first: a standing body met by a car comes second.
            const bool otherFirst =
                mover.displacement == Vector3(0.0f) && other.displacement != Vector3(0.0f);
            const Entry& first = otherFirst ? other : mover;
            const Entry& second = otherFirst ? mover : other;
            begins_.push_back({first.collider, second.collider, first.displacement, second.displacement,
                               hit->point + other.displacement * hit->fraction, hit->fraction,
                               first.collider->isTrigger || second.collider->isTrigger});
        }
    }
    contacts_.swap(nextContacts_);
}

bool PhysicsWorld::WasInContact(const Collider* first, const Collider* second) const {
    // A new collider at the address of one that is gone must not inherit its contacts.
    return std::any_of(contacts_.begin(), contacts_.end(), [first, second](const Contact& contact) {
        const bool same = (contact.first == first && contact.second == second) ||
                          (contact.first == second && contact.second == first);
        return same && contact.firstAlive && contact.secondAlive;
    });
}

void PhysicsWorld::Report(const ContactBegin& begin, float deltaTime) {
    auto listening = [](const Ref<Collider>& party) {
        Collider* collider = party.Get();
        return collider != nullptr && collider->isActiveAndEnabled() ? collider : nullptr;
    };
    // A party switched off by an earlier report never got this far. Once the report has begun,
    // the second party hears it even if the first switched itself off on hearing it.
    Collider* first = listening(begin.first);
    Collider* second = listening(begin.second);
    if (first == nullptr || second == nullptr) {
        return;
    }
    if (begin.trigger) {
        Notify(*first, "OnTriggerEnter", [second](Component& heard) { heard.OnTriggerEnter(*second); });
        if (listening(begin.second) != nullptr) {
            Notify(*second, "OnTriggerEnter", [first](Component& heard) { heard.OnTriggerEnter(*first); });
        }
        return;
    }
    const float perSecond = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    auto seenBy = [&](Collider& other, const Vector3& ownDisplacement, const Vector3& otherDisplacement) {
        return Collision{&other,
                         &other.gameObject(),
                         other.attachedRigidbody(),
                         begin.point,
                         (otherDisplacement - ownDisplacement) * perSecond,
                         begin.fraction};
    };
    const Collision toFirst = seenBy(*second, begin.firstDisplacement, begin.secondDisplacement);
    Notify(*first, "OnCollisionEnter", [&toFirst](Component& heard) { heard.OnCollisionEnter(toFirst); });
    if (listening(begin.second) != nullptr) {
        const Collision toSecond = seenBy(*first, begin.secondDisplacement, begin.firstDisplacement);
        Notify(*second, "OnCollisionEnter",
               [&toSecond](Component& heard) { heard.OnCollisionEnter(toSecond); });
    }
}

}  // namespace engine
