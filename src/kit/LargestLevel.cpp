/*
 * Scans the levels once and keeps the best index so far, replacing it only for a strictly larger
 * one, so the earliest of equals wins.
 */
#include "kit/LargestLevel.h"

#include <cstddef>

#include "kit/LevelDatabase.h"

namespace kit {

int LargestLevelIndex(const LevelDatabase& levels) {
    int best = 0;
    // Starts below any cell count, so level 0 is taken first.
    long bestCells = -1;
    std::size_t bestPieces = 0;
    for (int i = 0; i < levels.LevelsCount(); ++i) {
        const Level& level = *levels.GetLevel(i);
        const long cells = static_cast<long>(level.Size().x) * level.Size().y;
        const std::size_t pieces = level.MovableObjects().size() + level.Obstacles().size();
        if (cells > bestCells || (cells == bestCells && pieces > bestPieces)) {
            best = i;
            bestCells = cells;
            bestPieces = pieces;
        }
    }
    return best;
}

}  // namespace kit
