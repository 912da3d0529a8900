#pragma once
// A runtime with the physics installed, frames as long as the fixed step (one physics step per
// frame), and helpers that put boxes into its scene. ContactJournal writes every contact its
// object hears as "receiver:Collision(other)" or "receiver:Trigger(other)".

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PhysicsTypes.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

// The component of type T on `object`, which the test put there.
template <class T>
T& The(const GameObject& object) {
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
        throw std::logic_error(object.name() + " lacks a component the test needs");
    }
    return *component;
}

class ContactJournal : public Component {
public:
    explicit ContactJournal(Journal& journal) : journal_(journal) {}

    void OnCollisionEnter(const Collision& collision) override {
        journal_.push_back(gameObject().name() + ":Collision(" + collision.gameObject->name() + ")");
        collisions.push_back(collision);
    }
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back(gameObject().name() + ":Trigger(" + other.gameObject().name() + ")");
    }

    std::vector<Collision> collisions;

private:
    Journal& journal_;
};

// Sends its body through the given positions, one per fixed step, with MovePosition.
class Path : public Component {
public:
    explicit Path(std::vector<Vector3> positions) : positions_(std::move(positions)) {}

protected:
    void FixedUpdate() override {
        if (next_ < positions_.size()) {
            The<Rigidbody>(gameObject()).MovePosition(positions_[next_++]);
        }
    }

private:
    std::vector<Vector3> positions_;
    std::size_t next_ = 0;
};

class PhysicsScene : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    PhysicsScene() : physics(PhysicsWorld::Install(runtime)) { runtime.SetFrameTime(kStep); }

    // A unit-sized (unless told) box standing at `position`, with a journal.
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f)) {
        GameObject& object = runtime.scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>(Vector3(0.0f), size);
        object.AddComponent<ContactJournal>(journal);
        return object;
    }

    // A box with a kinematic body that follows `path`, one position per step.
    GameObject& Mover(const std::string& name, const Vector3& position, std::vector<Vector3> path = {}) {
        GameObject& object = Box(name, position);
        object.AddComponent<Rigidbody>();
        object.AddComponent<Path>(std::move(path));
        return object;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(kStep);
        }
    }

    Journal journal;  // outlives the runtime
    Runtime runtime;
    PhysicsWorld& physics;
};

}  // namespace engine::testing
