#pragma once
// All levels in play order (a level's id is its index) with the catalogues of obstacle and car
// models that the levels place.
//
// The levels' records point into the model arrays, so a database can be moved (the arrays keep
// their storage) but not copied; a pointer or reference taken from it lives as long as it does.
// Build one with LevelDatabaseLoader.

#include <vector>

#include "kit/Level.h"
#include "kit/MovableObject.h"
#include "kit/Obstacle.h"

namespace kit {

class LevelDatabase {
public:
    LevelDatabase() = default;
    LevelDatabase(const LevelDatabase&) = delete;
    LevelDatabase& operator=(const LevelDatabase&) = delete;
    LevelDatabase(LevelDatabase&&) = default;
    LevelDatabase& operator=(LevelDatabase&&) = default;

    const std::vector<Level>& levels() const { return levels_; }
    const std::vector<kit::Obstacle>& obstacles() const { return obstacles_; }
    const std::vector<kit::MovableObject>& movableObjects() const { return movableObjects_; }

    int LevelsCount() const { return static_cast<int>(levels_.size()); }
    // The level with this id, or nullptr when `index` < 0 or `index` >= LevelsCount().
    const Level* GetLevel(int index) const;
    // Models by index, or nullptr outside the catalogue.
    const kit::Obstacle* GetObstacle(int index) const;
    const kit::MovableObject* GetMovableObject(int index) const;

private:
    friend class LevelDatabaseLoader;

    std::vector<Level> levels_;
    std::vector<kit::Obstacle> obstacles_;
    std::vector<kit::MovableObject> movableObjects_;
};

}  // namespace kit
