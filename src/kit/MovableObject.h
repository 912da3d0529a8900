#pragma once
// A car model of the level database. It does not name its 3D object: `index` picks the object in
// the object list of whichever car skin the player has selected.

#include <cstdint>
#include <vector>

#include "kit/EditorTexture.h"
#include "kit/Vector2Int.h"

namespace kit {

struct MovableObject {
    std::int32_t index = 0;  // position of this model's object in every car skin's object list
    Vector2Int size{1, 2};   // footprint in cells: x across the car, y along it (its length)
    EditorTexture editorTexture;

    Vector2Int Size() const { return size; }

    // This model's object in a car skin's object list, or nullptr when `index` lies outside it.
    template <typename SkinObject>
    const SkinObject* MovablePrefab(const std::vector<SkinObject>& skinObjects) const {
        if (index < 0 || static_cast<std::size_t>(index) >= skinObjects.size()) {
            return nullptr;
        }
        return &skinObjects[static_cast<std::size_t>(index)];
    }
};

}  // namespace kit
