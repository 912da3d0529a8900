#pragma once
// The parking lot of one level drawn by code: the lot surface with its parking lines, the
// curb around it, the road around the curb with its lane marks, the ground beyond and a row
// of scenery. World frame: cell (x, y) of a lot of `rows` rows covers x..x+1 and
// z = rows-y-1 .. rows-y, so the lot spans x in [0, columns] and z in [0, rows].

#include <vector>

#include <glm/vec3.hpp>

#include "kit/LotGeometry.h"
#include "render/art/MeshData.h"
#include "render/skins/EnvironmentSkin.h"

namespace render {

// The kit's measures, which its road triggers and cars use: the painted road is where they drive.
constexpr float kCurbWidth = kit::LotGeometry::kCurbWidth;
constexpr float kRoadWidth = kit::LotGeometry::kRoadWidth;

// One tree of the scenery row beyond the roads: where it stands on the ground and how large.
struct TreePlacement {
    glm::vec3 at{0.0f};
    float scale = 1.0f;
    int variant = 0;  // the prop mesh of that size: "prop:<skin>:<variant>"
};

inline constexpr int kTreeVariants = 3;

// The trees around a lot of `columns` x `rows` cells: a row along each side, a little irregular
// so that it looks planted.
std::vector<TreePlacement> TreePlacements(int columns, int rows);

// With `withTrees` false the scenery is left out ("lot:...:bare"), for a scene that places the
// trees as objects of their own.
MeshData BuildLot(const EnvironmentSkin& skin, int columns, int rows, bool withTrees = true);

// One tree of the skin's kind at the origin, standing on y = 0, of variant 0..2 (small to large).
MeshData BuildTree(const EnvironmentSkin& skin, int variant);

}  // namespace render
