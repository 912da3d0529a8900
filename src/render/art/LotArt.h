#pragma once
// The parking lot of one level drawn by code: the lot surface with its parking lines, the
// curb around it, the road around the curb with its lane marks, the ground beyond and a row
// of scenery. World frame: cell (x, y) of a lot of `rows` rows covers x..x+1 and
// z = rows-y-1 .. rows-y, so the lot spans x in [0, columns] and z in [0, rows].

#include "kit/LotGeometry.h"
#include "render/art/MeshData.h"
#include "render/skins/EnvironmentSkin.h"

namespace render {

// The kit's measures, which its road triggers and cars use: the painted road is where they drive.
constexpr float kCurbWidth = kit::LotGeometry::kCurbWidth;
constexpr float kRoadWidth = kit::LotGeometry::kRoadWidth;

// The trees stand where kit::LotGeometry::TreeSpots plants them. With `withTrees` false they are
// left out ("lot:...:bare"), for a scene that places them as objects of their own.
MeshData BuildLot(const EnvironmentSkin& skin, int columns, int rows, bool withTrees = true);

// One tree of the skin's kind at the origin, standing on y = 0, of a TreeSpot's variant (small to
// large; the variant carries the spot's scale).
MeshData BuildTree(const EnvironmentSkin& skin, int variant);

}  // namespace render
