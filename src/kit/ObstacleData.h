#pragma once
// Where one obstacle of a level stands. A value record: copied, never shared; the model it names
// belongs to the level database and lives as long as the database.

#include <cstdint>

#include "kit/Obstacle.h"
#include "kit/Vector2Int.h"

namespace kit {

class ObstacleData {
public:
    ObstacleData(const kit::Obstacle& model, Vector2Int cell, std::int32_t angleDegrees)
        : obstacle_(&model), position_(cell), angle_(angleDegrees) {}

    const kit::Obstacle& Obstacle() const { return *obstacle_; }
    Vector2Int Position() const { return position_; }  // grid cell of the footprint's reference corner
    std::int32_t Angle() const { return angle_; }      // degrees about the vertical axis

    friend bool operator==(const ObstacleData&, const ObstacleData&) = default;

private:
    const kit::Obstacle* obstacle_;
    Vector2Int position_;
    std::int32_t angle_;
};

}  // namespace kit
