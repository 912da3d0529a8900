// The shipped optima checked by a second, independent search: the plain breadth-first search
// agrees on every level it can finish within its budget.

#include "kit/LevelBoard.h"
#include "kit/LevelDatabaseLoader.h"
#include "solver/ReferenceSolver.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

TEST(ShippedLevels, TheBreadthFirstSearchAgreesWithEveryStoredOptimumItReaches) {
    const kit::LevelDatabaseLoadResult loaded =
        kit::LevelDatabaseLoader::LoadFile(ZELBAR_ASSETS_DIR "/levels/levels.json");
    ASSERT_TRUE(loaded.database) << loaded.error;
    int checked = 0;
    int withStops = 0;
    for (int id = 0; id < loaded.database->LevelsCount(); ++id) {
        const kit::Level& level = *loaded.database->GetLevel(id);
        const solver::SolveResult plain =
            solver::SolveBreadthFirst(kit::BoardOf(level), solver::SolveLimits{2'000});
        if (plain.status == solver::SolveStatus::GaveUp) {
            continue;
        }
        ASSERT_TRUE(plain.Solved()) << "level " << id;
        EXPECT_EQ(plain.OptimalMoves(), level.optimalMoves) << "level " << id;
        ++checked;
        withStops += level.optimalMoves > static_cast<int>(level.MovableObjects().size()) ? 1 : 0;
    }
    // The search reaches the small lots, those of the first stops among them.
    EXPECT_GE(checked, 20);
    EXPECT_GE(withStops, 3);
}

}  // namespace
}  // namespace levels
