#pragma once
// The driving parameters of the cars and the stages of the collision reaction.

#include <vector>

#include "kit/CollisionData.h"

namespace kit {

struct GameConfigurations {
    float maxSpeed = 18.0f;      // world units per second
    float acceleration = 60.0f;  // world units per second squared
    std::vector<kit::CollisionData> collisionData;

    float MaxSpeed() const { return maxSpeed; }
    float Acceleration() const { return acceleration; }
    const std::vector<kit::CollisionData>& CollisionData() const { return collisionData; }
};

}  // namespace kit
