#pragma once
// Where a piece stands on the grid.
//
// A piece model has a footprint of `across` × `along` cells (for a car: across its body and along
// its direction of travel). A placement names the grid cell of the footprint's reference corner and
// an angle about the vertical axis. Grid x grows to the right, grid y grows from the far edge of the
// lot toward the near edge. The rule below is the one the game uses to put a piece into the world
// (cell (x, y) at world x, z = rows − y, turned clockwise seen from above by the angle), written
// out on cells:
//
//   angle   columns                 rows
//       0   x .. x+across-1         y .. y+along-1
//      90   x+1-along .. x          y .. y+across-1
//     180   x+1-across .. x         y+1-along .. y
//     270   x .. x+along-1          y+1-across .. y
//
// Negative angles are their positive equivalents (−90 is 270).

#include <optional>

namespace solver {

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Inclusive cell bounds.
struct CellRect {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;

    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
    bool Contains(Cell cell) const {
        return cell.x >= minX && cell.x <= maxX && cell.y >= minY && cell.y <= maxY;
    }
    bool Overlaps(const CellRect& other) const {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// 0, 90, 180 or 270 for an angle that is a multiple of 90 degrees, else nothing.
std::optional<int> NormalizeQuarterTurn(int angleDegrees);

// The cells covered by a piece; nothing when the angle is not a multiple of 90 degrees.
std::optional<CellRect> Footprint(int across, int along, Cell reference, int angleDegrees);

// True when the piece's direction of travel runs along grid x (angles 90 and 270).
bool TravelsAlongX(int quarterTurn);

// The reference cell that puts a piece turned by `quarterTurn` (0, 90, 180 or 270) on `rect`: the
// inverse of Footprint.
Cell ReferenceCorner(const CellRect& rect, int quarterTurn);

}  // namespace solver
