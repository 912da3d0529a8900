/*
 * Checks the shipped level file by loading it once and playing every stored solution on a small
 * model of the lot. Starter gives the tests one shared database, Cells turns a piece into the
 * cells it covers, and SolutionClears moves those rectangles step by step until each car is
 * blocked or gone. One test looks at what the first levels contain, the other at whether each
 * solution works and has the stated length.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/LevelDatabaseLoader.h"
#include "solver/Footprint.h"

namespace kit {
namespace {

// Loads the levels on the first call and hands the same database to every later one. If loading
// fails, the failure is reported with the loader's error and an empty database is returned, so
// callers must check the level count before they ask for a level.
const LevelDatabase& Starter() {
    static const LevelDatabase database = [] {
        LevelDatabaseLoadResult result =
            LevelDatabaseLoader::LoadFile(ZELBAR_ASSETS_DIR "/levels/levels.json");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda has to
        // return a database.
        EXPECT_TRUE(result.database) << result.error;
        return result.database ? std::move(*result.database) : LevelDatabase();
    }();
    return database;
}

// Gives the cells a piece covers once turned. The result is dereferenced unchecked, so size and
// angle must be ones Footprint accepts.
solver::CellRect Cells(Vector2Int size, Vector2Int cell, int angle) {
    return *solver::Footprint(size.x, size.y, {cell.x, cell.y}, angle);
}

// Plays a level's stored solution by the game's move rule: a car drives along its own axis
// until the cell next to the first piece in its way, or off the lot when nothing is in its way.
// Returns whether every car has left.
bool SolutionClears(const Level& level) {
    // Obstacles come first, then the cars in level order. An index below firstCar is therefore an
    // obstacle, and car n sits at firstCar + n: with 3 obstacles, car 1 is piece 4.
    std::vector<solver::CellRect> pieces;
    for (const ObstacleData& o : level.Obstacles()) {
        pieces.push_back(Cells(o.Obstacle().Size(), o.Position(), o.Angle()));
    }
    const std::size_t firstCar = pieces.size();
    std::set<std::size_t> onLot;
    for (const MovableObjectData& car : level.MovableObjects()) {
        onLot.insert(pieces.size());
        pieces.push_back(Cells(car.MovableObject().Size(), car.Position(), car.Angle()));
    }
    // Both corners are inclusive, hence the minus one: a lot 6 cells wide spans columns 0 to 5.
    const solver::CellRect lot{0, 0, level.Size().x - 1, level.Size().y - 1};
    for (const SolutionMove& move : level.solution) {
        const std::size_t self = firstCar + static_cast<std::size_t>(move.car);
        // A move for a car that has already left makes the solution invalid.
        if (onLot.count(self) == 0) {
            return false;
        }
        // The nose points to −y at 0, +x at 90, +y at 180, −x at 270.
        const int turn =
            *solver::NormalizeQuarterTurn(level.MovableObjects()[static_cast<std::size_t>(move.car)].Angle());
        int dx = turn == 90 ? 1 : turn == 270 ? -1 : 0;
        int dy = turn == 0 ? -1 : turn == 180 ? 1 : 0;
        if (move.direction == MoveDirection::Backward) {
            dx = -dx;
            dy = -dy;
        }
        // A reference, so that the place where the car stops is what later moves run into.
        solver::CellRect& body = pieces[self];
        while (true) {
            const solver::CellRect next{body.minX + dx, body.minY + dy, body.maxX + dx, body.maxY + dy};
            // A car has left only when none of its cells touch the lot. On a lot with columns 0 to
            // 5, a car on 4 to 5 driving to +x first moves to 5 to 6, which still overlaps; the
            // next step, 6 to 7, does not, and the car is removed.
            if (!next.Overlaps(lot)) {
                onLot.erase(self);
                break;
            }
            bool blocked = false;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // The car itself is skipped because its next position overlaps its present one.
                // Obstacles block at all times, other cars only while they are on the lot.
                blocked = blocked ||
                          (i != self && (i < firstCar || onLot.count(i) > 0) && pieces[i].Overlaps(next));
            }
            if (blocked) {
                break;
            }
            body = next;
        }
    }
    return onLot.empty();
}

// The small boards that teach the game, both models of each kind and the two limits come first.
constexpr int kFirstLevels = 26;

TEST(StarterLevels, LoadAndCoverTheModelsAndLimitsThePlayerMeetsFirst) {
    const LevelDatabase& db = Starter();
    // ASSERT, because the loop dereferences the level for each of these ids.
    ASSERT_GE(db.LevelsCount(), kFirstLevels);
    std::set<std::pair<int, int>> carSizes;
    std::set<std::pair<int, int>> obstacleSizes;
    bool moveLimited = false;
    bool timeLimited = false;
    for (int id = 0; id < kFirstLevels; ++id) {
        const Level& level = *db.GetLevel(id);
        EXPECT_GE(level.Size().x, 3);
        EXPECT_LE(level.Size().x, 6);
        EXPECT_GE(level.Size().y, 4);
        EXPECT_LE(level.Size().y, 6);
        // Both flags must be set on the same level: a move limit without its tutorial does not
        // count.
        moveLimited = moveLimited || (level.MoveLimit && level.ShowMoveTutorial);
        timeLimited = timeLimited || level.TimerLimit;
        for (const MovableObjectData& car : level.MovableObjects()) {
            // The size is taken before turning, so a 1 by 2 car standing sideways is still the
            // same model.
            carSizes.insert({car.MovableObject().size.x, car.MovableObject().size.y});
        }
        for (const ObstacleData& o : level.Obstacles()) {
            obstacleSizes.insert({o.Obstacle().size.x, o.Obstacle().size.y});
        }
    }
    EXPECT_TRUE(moveLimited);
    EXPECT_TRUE(timeLimited);
    // Comparing whole sets also fails when a size outside this list turns up in the first levels.
    EXPECT_EQ(carSizes, (std::set<std::pair<int, int>>{{1, 2}, {1, 3}}));
    EXPECT_EQ(obstacleSizes, (std::set<std::pair<int, int>>{{1, 1}, {1, 2}}));
}

TEST(StarterLevels, EachStoredSolutionClearsItsLevelInTheStatedMoves) {
    const LevelDatabase& db = Starter();
    for (int id = 0; id < db.LevelsCount(); ++id) {
        const Level& level = *db.GetLevel(id);
        EXPECT_EQ(static_cast<int>(level.solution.size()), level.optimalMoves) << "level " << id;
        EXPECT_TRUE(SolutionClears(level)) << "level " << id;
        if (level.MoveLimit) {
            // A limit below the length of the stored solution would make that solution unplayable.
            EXPECT_GE(level.CountMoveLimit, level.optimalMoves) << "level " << id;
        }
    }
}

}  // namespace
}  // namespace kit
