/*
 * Works out boxes and points around a lot from its size alone and stores nothing between calls.
 * SideStrip turns two distances from the lot's edge into a box along one side; roads and guard
 * rails are both such strips at different distances. TreeSpots builds on the road boxes and finish
 * points, so changing either also changes which trees are left out.
 */
#include "kit/LotGeometry.h"

#include <algorithm>

namespace kit {

namespace {

// The long side of a road spans the lot and both crossing roads; its short side is the road.
engine::Bounds SideStrip(RoadSide side, engine::Vector2 size, float inner, float outer) {
    const float left = -LotGeometry::kRoadOuterEdge;
    const float right = size.x + LotGeometry::kRoadOuterEdge;
    const float bottom = -LotGeometry::kRoadOuterEdge;
    const float top = size.y + LotGeometry::kRoadOuterEdge;
    switch (side) {
        case RoadSide::Top:
            return {{left, 0.0f, size.y + inner}, {right, LotGeometry::kPieceHeight, size.y + outer}};
        case RoadSide::Right:
            return {{size.x + inner, 0.0f, bottom}, {size.x + outer, LotGeometry::kPieceHeight, top}};
        case RoadSide::Bottom:
            return {{left, 0.0f, -outer}, {right, LotGeometry::kPieceHeight, -inner}};
        case RoadSide::Left:
            break;
    }
    return {{-outer, 0.0f, bottom}, {-inner, LotGeometry::kPieceHeight, top}};
}

}  // namespace

engine::Bounds LotGeometry::RoadBounds(RoadSide side, engine::Vector2 size) {
    return SideStrip(side, size, kCurbWidth, kRoadOuterEdge);
}

engine::Vector3 LotGeometry::FinishPosition(RoadSide side, engine::Vector2 size) {
    // For a 6 by 8 lot this is 8 + 1.64 + 3 = 12.64, which puts the top road's finish at x 18.64,
    // z 8.89.
    const float beyond = std::max(size.x, size.y) + kRoadOuterEdge + kRunOff;
    switch (side) {
        case RoadSide::Top:
            return {size.x + beyond, 0.0f, size.y + kRoadCentre};
        case RoadSide::Right:
            return {size.x + kRoadCentre, 0.0f, size.y + beyond};
        case RoadSide::Bottom:
            return {size.x + beyond, 0.0f, -kRoadCentre};
        case RoadSide::Left:
            break;
    }
    return {-kRoadCentre, 0.0f, size.y + beyond};
}

engine::Bounds LotGeometry::BorderBounds(RoadSide side, engine::Vector2 size) {
    return SideStrip(side, size, kRoadOuterEdge, kRoadOuterEdge + kRailThickness);
}

std::vector<TreeSpot> LotGeometry::TreeSpots(Vector2Int size) {
    const float w = static_cast<float>(std::max(size.x, 1));
    const float h = static_cast<float>(std::max(size.y, 1));
    const engine::Vector2 lot(w, h);
    // Where cars leave the picture: from each road's end to its finish, as wide as the road.
    std::vector<engine::Bounds> runOffs;
    for (RoadSide side : {RoadSide::Top, RoadSide::Right, RoadSide::Bottom, RoadSide::Left}) {
        const engine::Bounds road = RoadBounds(side, lot);
        const engine::Vector3 finish = FinishPosition(side, lot);
        engine::Bounds runOff = road;
        // The finish lies on the road's centre line, so taking it in lengthens the box without
        // widening it.
        runOff.min = glm::min(road.min, finish);
        runOff.max = glm::max(road.max, finish);
        runOffs.push_back(runOff);
    }
    auto clearOfTraffic = [&](const engine::Vector3& at) {
        for (const engine::Bounds& runOff : runOffs) {
            // Ground distance from the point to the box, zero on an axis where the point is within
            // the box's range. A crown that just touches the edge is kept.
            const float dx = std::max({runOff.min.x - at.x, 0.0f, at.x - runOff.max.x});
            const float dz = std::max({runOff.min.z - at.z, 0.0f, at.z - runOff.max.z});
            if (dx * dx + dz * dz < kTreeRadius * kTreeRadius) {
                return false;
            }
        }
        return true;
    };

    const float treeLine = kRoadOuterEdge + kTreeLineBeyondRoad;
    std::vector<TreeSpot> trees;
    auto plant = [&](const engine::Vector3& at, int n) {
        if (!clearOfTraffic(at)) {
            return;
        }
        // `n` alone decides variant and jitter, so a lot size gives the same trees on every call:
        // n = 0, 1, 2 give variants 0, 2, 1 and jitters -0.15, 0, 0.15.
        const int variant = (n * 5) % kTreeVariants;
        trees.push_back({at, TreeScale(variant), variant});
    };
    int n = 0;
    for (float x = -treeLine; x <= w + treeLine + 0.01f; x += kTreeSpacing, ++n) {
        const float jitter = 0.15f * static_cast<float>((n * 7) % 3 - 1);
        plant({x, 0.0f, -treeLine + jitter}, n);
        plant({x + 0.3f, 0.0f, h + treeLine - jitter}, n);
    }
    // The corners belong to the rows above, so the columns start one spacing in and end 0.6 early;
    // `n` runs on from the rows.
    for (float z = -treeLine + kTreeSpacing; z < h + treeLine - 0.6f; z += kTreeSpacing, ++n) {
        const float jitter = 0.15f * static_cast<float>((n * 7) % 3 - 1);
        plant({-treeLine + jitter, 0.0f, z}, n);
        plant({w + treeLine - jitter, 0.0f, z + 0.3f}, n);
    }
    return trees;
}

engine::Bounds LotGeometry::VisibleBounds(engine::Vector2 size) {
    return {{-kRoadOuterEdge, 0.0f, -kRoadOuterEdge},
            {size.x + kRoadOuterEdge, kPieceHeight, size.y + kRoadOuterEdge}};
}

}  // namespace kit
