#pragma once
// One level: the size of its parking grid, where its obstacles and cars stand, and an optional
// move or time limit with the flags that ask for the limit tutorials.
//
// Levels are read-only assets: the game reads them through `const Level&` and never changes them.
// At most one limit is set on shipped data, and a set limit is positive (the loader checks it).
// `optimalMoves` and `solution` are what the level tool found; the game itself does not read them.

#include <cstdint>
#include <vector>

#include "kit/MovableObjectData.h"
#include "kit/ObstacleData.h"
#include "kit/SolutionMove.h"
#include "kit/Vector2Int.h"

namespace kit {

class Level {
public:
    // A new level: 15 × 15, nothing on it, no limit.
    Level() = default;
    Level(Vector2Int gridSize, std::vector<ObstacleData> obstacleRecords,
          std::vector<MovableObjectData> carRecords);

    Vector2Int Size() const { return size_; }
    const std::vector<MovableObjectData>& MovableObjects() const { return movableObjects_; }
    const std::vector<ObstacleData>& Obstacles() const { return obstacles_; }
    int ObstaclesCount() const { return static_cast<int>(obstacles_.size()); }
    // A copy of the obstacle record at `index`, which must lie in the array.
    ObstacleData GetObstacle(int index) const;

private:
    Vector2Int size_{15, 15};  // grid columns (x) and rows (y)
    std::vector<ObstacleData> obstacles_;
    std::vector<MovableObjectData> movableObjects_;

public:
    bool TimerLimit = false;
    std::int32_t LimitTimeSecound = 0;
    bool ShowTimeTutorial = false;
    bool MoveLimit = false;
    std::int32_t CountMoveLimit = 0;
    bool ShowMoveTutorial = false;

    std::int32_t optimalMoves = -1;  // fewest moves that clear the level; -1 when unknown
    std::vector<SolutionMove> solution;
};

}  // namespace kit
