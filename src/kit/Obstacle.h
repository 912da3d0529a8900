#pragma once
// An obstacle model of the level database. Its 3D object comes from the selected environment
// skin: element i of the skin's obstacle models belongs to obstacle model i of the database.

#include "kit/EditorTexture.h"
#include "kit/Vector2Int.h"

namespace kit {

struct Obstacle {
    Vector2Int size{1, 1};  // footprint in cells: x across, y along (as a car's)
    EditorTexture editorTexture;

    Vector2Int Size() const { return size; }
};

}  // namespace kit
