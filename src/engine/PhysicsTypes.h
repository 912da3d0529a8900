#pragma once
// The small value types of the physics subsystem: layer masks, what a collision callback
// receives, rays and ray-cast hits. The subsystem itself (colliders, bodies, the world that
// steps them) lives in engine/physics/.

#include <cstdint>
#include <limits>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One bit per layer: layer n is bit n. A GameObject's layer outside 0..31 is in no mask.
using LayerMask = std::uint32_t;

namespace Layers {
inline constexpr int kCount = 32;
inline constexpr LayerMask kAll = 0xFFFFFFFFu;
constexpr LayerMask Mask(int layer) {
    return layer >= 0 && layer < kCount ? LayerMask{1} << layer : LayerMask{0};
}
constexpr bool Contains(LayerMask mask, int layer) {
    return (mask & Mask(layer)) != 0;
}
}  // namespace Layers

// A ray cast's length when it has no limit.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// Whether a query sees trigger colliders. Collide is the default, as in the authoring engine.
enum class TriggerQuery { Collide, Ignore };

// What OnCollisionEnter receives: the other party of a solid contact, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;      // the other party's collider
    GameObject* gameObject = nullptr;  // the other party's object
    Rigidbody* rigidbody = nullptr;    // the other party's body; nullptr for a standing collider
    // Where the two boxes first met: the centre of the region they share at that moment.
    Vector3 point{0.0f};
    // The other party's velocity minus the receiver's, over the physics step (units/s), so a
    // standing box hit by a car sees the car's velocity.
    Vector3 relativeVelocity{0.0f};
    // How far into the physics step the boxes first met: 0 at its start, 1 at its end.
    float fraction = 0.0f;
};

struct Ray {
    Ray() = default;
    // `direction` need not be of unit length; a zero direction makes a ray that hits nothing.
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection) : origin(rayOrigin) {
        const float length = glm::length(rayDirection);
        direction = length > 0.0f ? rayDirection / length : Vector3(0.0f);
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // of the face the ray came in through
    float distance = 0.0f;
};

}  // namespace engine
