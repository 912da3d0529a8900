/*
 * Maps a piece's reference cell to the cells it covers and back, one case per quarter turn.
 * Footprint normalizes its angle itself; TravelsAlongX and ReferenceCorner expect a turn already
 * normalized.
 */
#include "solver/Footprint.h"

namespace solver {

std::optional<int> NormalizeQuarterTurn(int angleDegrees) {
    if (angleDegrees % 90 != 0) {
        return std::nullopt;
    }
    // The remainder keeps the sign of the angle: −90 stays −90, becomes 270 after adding 360, and
    // the last remainder brings 360 back to 0.
    return ((angleDegrees % 360) + 360) % 360;
}

std::optional<CellRect> Footprint(int across, int along, Cell reference, int angleDegrees) {
    const std::optional<int> turn = NormalizeQuarterTurn(angleDegrees);
    if (!turn) {
        return std::nullopt;
    }
    const int x = reference.x;
    const int y = reference.y;
    switch (*turn) {
        case 0:
            return CellRect{x, y, x + across - 1, y + along - 1};
        case 90:
            // With across 2, along 3 and reference (5, 4), this covers columns 3 to 5 and rows 4
            // to 5.
            return CellRect{x + 1 - along, y, x, y + across - 1};
        case 180:
            return CellRect{x + 1 - across, y + 1 - along, x, y};
        default:  // 270
            return CellRect{x, y + 1 - across, x + along - 1, y};
    }
}

bool TravelsAlongX(int quarterTurn) {
    return quarterTurn == 90 || quarterTurn == 270;
}

Cell ReferenceCorner(const CellRect& rect, int quarterTurn) {
    switch (quarterTurn) {
        case 90:
            return Cell{rect.maxX, rect.minY};
        case 180:
            return Cell{rect.maxX, rect.maxY};
        case 270:
            return Cell{rect.minX, rect.maxY};
        default:  // 0
            return Cell{rect.minX, rect.minY};
    }
}

}  // namespace solver
