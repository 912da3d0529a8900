#pragma once
// Where one car of a level starts. A value record: two records are equal when model, cell and
// angle are all equal, and they order the same way, so a record can key an ordered map (the
// spawner keeps each car's motion snapshot by its record).
//
// Models order by their place in the database's model array (they are held by address, and the
// array is contiguous), then by cell (x, then y), then by angle.

#include <cstdint>
#include <functional>
#include <tuple>

#include "kit/MovableObject.h"
#include "kit/Vector2Int.h"

namespace kit {

class MovableObjectData {
public:
    MovableObjectData(const kit::MovableObject& model, Vector2Int cell, std::int32_t angleDegrees)
        : movableObject_(&model), position_(cell), angle_(angleDegrees) {}

    const kit::MovableObject& MovableObject() const { return *movableObject_; }
    Vector2Int Position() const { return position_; }  // grid cell of the footprint's reference corner
    std::int32_t Angle() const { return angle_; }      // degrees about the vertical axis

    friend bool operator==(const MovableObjectData&, const MovableObjectData&) = default;
    friend bool operator<(const MovableObjectData& a, const MovableObjectData& b) {
        if (a.movableObject_ != b.movableObject_) {
            return std::less<const kit::MovableObject*>()(a.movableObject_, b.movableObject_);
        }
        return std::tie(a.position_.x, a.position_.y, a.angle_) <
               std::tie(b.position_.x, b.position_.y, b.angle_);
    }

private:
    const kit::MovableObject* movableObject_;
    Vector2Int position_;
    std::int32_t angle_;
};

}  // namespace kit
