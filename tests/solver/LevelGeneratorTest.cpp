/*
 * Generates levels from fixed seeds and checks them against their targets. The stored solution is
 * compared with a fresh solve, and on some boards with a breadth-first search as well, while
 * Replays runs move lists through ApplyMove. Other tests cover repeatability, stops, score bands
 * and targets that must yield no level.
 */
#include "solver/LevelGenerator.h"
#include "solver/ReferenceSolver.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

// Cars are 1 × 2 or 1 × 3, obstacles 1 × 1 or 1 × 2. The first number of each model equals its
// index in its list, and the rebuild checks below use a placement's `model` as that index, so keep
// the two in step when adding models.
GeneratorTarget Target(int width, int height, int cars, int obstacles, bool needStop) {
    GeneratorTarget target;
    target.width = width;
    target.height = height;
    target.cars = cars;
    target.obstacles = obstacles;
    target.needStop = needStop;
    target.carModels = {PieceModel{0, 1, 2}, PieceModel{1, 1, 3}};
    target.obstacleModels = {PieceModel{0, 1, 1}, PieceModel{1, 1, 2}};
    return target;
}

// Works on its own copy of the board, so one level can be replayed with several move lists. A move
// that is blocked or invalid fails the replay even if the remaining moves would clear the lot, so
// a list may not contain idle moves.
bool Replays(Board board, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        const MoveOutcome outcome = ApplyMove(board, move);
        if (outcome != MoveOutcome::Slid && outcome != MoveOutcome::Left) {
            return false;
        }
    }
    return board.IsWon();
}

TEST(LevelGenerator, TheSameSeedMakesTheSameLevel) {
    const GeneratorTarget target = Target(6, 6, 6, 2, false);
    const std::optional<GeneratedLevel> a = LevelGenerator(42).Generate(target);
    // A second generator with the same seed is needed here: reusing the first would carry on from
    // whatever state its first call left.
    const std::optional<GeneratedLevel> b = LevelGenerator(42).Generate(target);
    const std::optional<GeneratedLevel> other = LevelGenerator(43).Generate(target);
    ASSERT_TRUE(a && b && other);
    EXPECT_EQ(a->board, b->board);
    EXPECT_EQ(a->solution.moves, b->solution.moves);
    EXPECT_NE(a->board, other->board);
}

TEST(LevelGenerator, EveryLevelIsSolvableInItsStoredOptimumAndRebuildsFromItsPlacements) {
    // compareWithBreadthFirst is off for the 12 × 12 lots, because the number of positions grows
    // steeply with the number of cars and these have 30.
    const struct {
        const char* name;
        GeneratorTarget target;
        bool compareWithBreadthFirst;
    } cases[] = {
        {"small, no obstacles", Target(4, 5, 3, 0, false), true},
        {"small with obstacles", Target(6, 6, 6, 3, false), true},
        {"small with a stop", Target(6, 6, 6, 4, true), true},
        {"large and crowded", Target(12, 12, 30, 8, false), false},
        {"large with a stop", Target(12, 12, 30, 8, true), false},
    };
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const std::optional<GeneratedLevel> level = LevelGenerator(seed).Generate(c.target);
            ASSERT_TRUE(level) << c.name << " seed " << seed;
            const Board& board = level->board;
            EXPECT_EQ(BoardError(board), "") << c.name;
            EXPECT_EQ(board.CarsOnLot(), c.target.cars) << c.name;
            // Solving afresh keeps the check from relying on the optimum the generator stored.
            const SolveResult again = Solve(board);
            ASSERT_TRUE(again.Solved()) << c.name;
            EXPECT_EQ(level->solution.OptimalMoves(), again.OptimalMoves()) << c.name;
            EXPECT_TRUE(Replays(board, level->solution.moves)) << c.name;
            // The construction only has to clear the board; its length is not compared with the
            // optimum.
            EXPECT_TRUE(Replays(board, level->construction)) << c.name;
            if (c.compareWithBreadthFirst) {
                EXPECT_EQ(SolveBreadthFirst(board).OptimalMoves(), again.OptimalMoves()) << c.name;
            }
            // The placements a level file stores make the same board.
            ASSERT_EQ(level->cars.size(), board.cars.size());
            // Placement i must describe car i, so the generator has to keep both lists in the same
            // order. PlaceCar returns an optional, and an empty one compares unequal to a car, so
            // a bad angle fails here too.
            for (size_t i = 0; i < board.cars.size(); ++i) {
                const Placement& p = level->cars[i];
                const PieceModel& model = c.target.carModels[static_cast<size_t>(p.model)];
                EXPECT_EQ(PlaceCar(model.across, model.along, p.reference, p.angle), board.cars[i].car)
                    << c.name;
            }
            ASSERT_EQ(level->obstacles.size(), board.obstacles.size());
            for (size_t i = 0; i < board.obstacles.size(); ++i) {
                const Placement& p = level->obstacles[i];
                const PieceModel& model = c.target.obstacleModels[static_cast<size_t>(p.model)];
                EXPECT_EQ(Footprint(model.across, model.along, p.reference, p.angle), board.obstacles[i])
                    << c.name;
            }
        }
    }
}

// Each car needs one move to leave, so 5 cars take at least 5 moves. A sixth move in a shortest
// solution has to be a slide that ends on the lot, which is what a stop is.
TEST(LevelGenerator, AStopTargetNeedsMoreMovesThanItHasCars) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        for (const GeneratorTarget& target :
             {Target(6, 5, 5, 4, true), Target(5, 6, 5, 4, true), Target(9, 9, 14, 6, true)}) {
            const std::optional<GeneratedLevel> level = LevelGenerator(seed).Generate(target);
            ASSERT_TRUE(level) << "seed " << seed;
            EXPECT_GT(level->solution.OptimalMoves(), level->board.CarsOnLot()) << "seed " << seed;
            EXPECT_FALSE(ClearsByDrivingOut(level->board)) << "seed " << seed;
            EXPECT_GE(level->difficulty.stopMoves, 1) << "seed " << seed;
        }
    }
}

TEST(LevelGenerator, EachRingAddsAStop) {
    GeneratorTarget target = Target(10, 10, 12, 8, true);
    // With 12 cars and two rings the level must hold at least two stops, while the car count stays
    // exactly as asked.
    target.rings = 2;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const std::optional<GeneratedLevel> level = LevelGenerator(seed).Generate(target);
        ASSERT_TRUE(level) << "seed " << seed;
        EXPECT_GE(level->difficulty.stopMoves, 2) << "seed " << seed;
        EXPECT_EQ(level->board.CarsOnLot(), 12);
    }
}

// Targets that ask for more than the stopper ring gives on its own: a high score on a small lot, or
// more rings than fit side by side, are reached by moving pieces until the board has them.
TEST(LevelGenerator, ReachesDeepTargetsOnSmallLots) {
    // A zero drops that demand. `stops` feeds both needStop and rings: the 8x8 row asks for a stop
    // with 3 rings, the 6x6 row for neither and only for a score of 25.
    const struct {
        const char* name;
        int width, height, cars, obstacles, stops, minWaves, minOrder;
        double minScore;
    } cases[] = {
        {"6x6 scoring 25", 6, 6, 6, 2, 0, 0, 0, 25.0},
        {"8x8 with three stops", 8, 8, 12, 12, 3, 0, 0, 0.0},
        {"6x8 with two stops", 6, 8, 10, 8, 2, 0, 0, 0.0},
        {"7x8 with two stops", 7, 8, 12, 8, 2, 0, 0, 0.0},
        {"7x7 five waves deep", 7, 7, 10, 4, 0, 5, 4, 0.0},
    };
    for (const auto& c : cases) {
        GeneratorTarget target = Target(c.width, c.height, c.cars, c.obstacles, c.stops > 0);
        target.rings = c.stops;
        target.minWaves = c.minWaves;
        target.minOrder = c.minOrder;
        target.minScore = c.minScore;
        const std::optional<GeneratedLevel> level = LevelGenerator(11).Generate(target);
        ASSERT_TRUE(level) << c.name;
        const Difficulty& d = level->difficulty;
        EXPECT_EQ(level->board.CarsOnLot(), c.cars) << c.name;
        EXPECT_EQ(static_cast<int>(level->obstacles.size()), c.obstacles) << c.name;
        EXPECT_GE(d.stopMoves, c.stops) << c.name;
        EXPECT_GE(d.exitWaves, c.minWaves) << c.name;
        EXPECT_GE(d.forcedOrder, c.minOrder) << c.name;
        EXPECT_GE(d.score, c.minScore) << c.name;
        EXPECT_TRUE(Replays(level->board, level->construction)) << c.name;
        // A second search confirms the optimum, since a piece moved late could open a shorter way
        // out that the stored solution misses.
        EXPECT_EQ(SolveBreadthFirst(level->board, SolveLimits{2'000'000}).OptimalMoves(),
                  level->solution.OptimalMoves())
            << c.name;
    }
}

TEST(LevelGenerator, KeepsTheScoreInsideTheBandOrGivesUp) {
    GeneratorTarget target = Target(6, 6, 5, 2, false);
    target.minScore = 9.0;
    target.maxScore = 14.0;
    const std::optional<GeneratedLevel> level = LevelGenerator(7).Generate(target);
    ASSERT_TRUE(level);
    EXPECT_GE(level->difficulty.score, 9.0);
    EXPECT_LE(level->difficulty.score, 14.0);

    // Moves the band far above the 9 to 14 met before, so the expected result is an empty
    // optional; attempts is set to 5 for this call that should fail.
    target.minScore = 1000.0;
    target.maxScore = 2000.0;
    target.attempts = 5;
    EXPECT_FALSE(LevelGenerator(7).Generate(target));
    // A stop needs room for the ring.
    EXPECT_FALSE(LevelGenerator(7).Generate(Target(4, 4, 4, 4, true)));
}

}  // namespace
}  // namespace solver
