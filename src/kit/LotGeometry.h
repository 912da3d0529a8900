#pragma once
// Where the parts of a parking lot lie in the world, for a lot of any size (also a size in the
// middle of a transition, hence floats). The lot of `size` columns by rows covers x in
// [0, columns] and z in [0, rows]; a curb runs round it and beyond the curb a road on each of
// the four sides, whose outer edge carries a guard rail. The lot mesh the renderer draws has
// exactly these measures, so cars, road triggers and the painted road agree.
//
// Screen up is world +z (the far side of the lot is the top road), screen right world +x.
// Traffic on the roads leaves the picture: the top and bottom roads run off to the right, the
// left and right roads run off at the top. Trees stand in a row beyond each road, a little
// irregular so that they look planted, and never where the traffic runs off.

#include <vector>

#include "engine/Math.h"
#include "engine/physics/Bounds.h"
#include "kit/Vector2Int.h"

namespace kit {

enum class RoadSide { Top, Right, Bottom, Left };

// One tree of the scenery: where it stands, its size and which of the tree meshes it is
// ("prop:<environment skin id>:<variant>", variants small to large, already of that size).
struct TreeSpot {
    engine::Vector3 position{0.0f};
    float scale = 1.0f;
    int variant = 0;
};

struct LotGeometry {
    static constexpr float kCurbWidth = 0.14f;
    static constexpr float kRoadWidth = 1.5f;
    // From the lot's edge to the road's centre line, and to its outer edge.
    static constexpr float kRoadCentre = kCurbWidth + 0.5f * kRoadWidth;
    static constexpr float kRoadOuterEdge = kCurbWidth + kRoadWidth;
    static constexpr float kRailThickness = 0.2f;
    static constexpr float kPieceHeight = 1.0f;
    // How far past the far end of the picture a road's finish lies: enough for a car to be
    // out of sight on the largest lot before it is taken away.
    static constexpr float kRunOff = 3.0f;
    // A car drives on to the road's centre line before it turns, so a car three cells long
    // pokes its nose 0.75 past the road's outer edge: the crowns stand clear of that.
    static constexpr float kLongestCarNose = 1.5f;  // half the longest car, from the road's centre line
    static constexpr float kTreeLineBeyondRoad = 1.4f;
    static constexpr float kTreeSpacing = 1.35f;
    static constexpr float kTreeRadius = 0.45f;  // of the largest tree's crown
    static constexpr int kTreeVariants = 3;

    // The road's box, as its trigger fills it: the whole side, corners included.
    static engine::Bounds RoadBounds(RoadSide side, engine::Vector2 size);
    // The end point of the road, on its centre line and out of the picture.
    static engine::Vector3 FinishPosition(RoadSide side, engine::Vector2 size);
    // The guard rail along the road's outer edge.
    static engine::Bounds BorderBounds(RoadSide side, engine::Vector2 size);
    // The scenery's trees around a lot of `size` cells.
    static std::vector<TreeSpot> TreeSpots(Vector2Int size);
    // The size of tree variant `variant` (0 .. kTreeVariants - 1), small to large.
    static constexpr float TreeScale(int variant) { return 0.85f + 0.1f * static_cast<float>(variant); }
    // Everything a player must see of the lot: the lot, its curbs and all four roads.
    static engine::Bounds VisibleBounds(engine::Vector2 size);
};

}  // namespace kit
