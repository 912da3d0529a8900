#pragma once
// What a collision callback receives. The physics subsystem defines Collider (a component) and
// fills these in; gameplay code reads the other party of the contact from here.

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other party's collider
    GameObject* gameObject = nullptr;  // the other party's object
    Vector3 relativeVelocity{0.0f};
};

}  // namespace engine
