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

engine::Bounds LotGeometry::VisibleBounds(engine::Vector2 size) {
    return {{-kRoadOuterEdge, 0.0f, -kRoadOuterEdge},
            {size.x + kRoadOuterEdge, kPieceHeight, size.y + kRoadOuterEdge}};
}

}  // namespace kit
