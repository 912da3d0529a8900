/*
 * Builds a level by moving the given records in; limits and solution keep their defaults until set
 * from outside.
 */
#include "kit/Level.h"

#include <cassert>
#include <utility>

namespace kit {

Level::Level(Vector2Int gridSize, std::vector<ObstacleData> obstacleRecords,
             std::vector<MovableObjectData> carRecords)
    : size_(gridSize), obstacles_(std::move(obstacleRecords)), movableObjects_(std::move(carRecords)) {}

ObstacleData Level::GetObstacle(int index) const {
    // With NDEBUG this check is gone, so callers must keep the range.
    assert(index >= 0 && index < ObstaclesCount() && "Level::GetObstacle: index outside the obstacles");
    return obstacles_[static_cast<std::size_t>(index)];
}

}  // namespace kit
