/*
 * Sends each lookup by index through one range-checked helper, so a bad index gives nullptr for
 * levels and models alike.
 */
#include "kit/LevelDatabase.h"

namespace kit {

namespace {

template <typename T>
const T* At(const std::vector<T>& items, int index) {
    // The sign is tested first, so the cast only sees non-negative values.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(index)];
}

}  // namespace

const Level* LevelDatabase::GetLevel(int index) const {
    return At(levels_, index);
}

const kit::Obstacle* LevelDatabase::GetObstacle(int index) const {
    return At(obstacles_, index);
}

const kit::MovableObject* LevelDatabase::GetMovableObject(int index) const {
    return At(movableObjects_, index);
}

}  // namespace kit
