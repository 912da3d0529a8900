#include "solver/BoardArt.h"
#include "solver/Difficulty.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <vector>

namespace solver {
namespace {

using test::BoardFromArt;

// B leaves either way; A waits for B, its other end held by the obstacle.
Board TwoCars() {
    return BoardFromArt({"BB.", ".A.", ".A.", ".#."}, {{'A', '^'}, {'B', '>'}});
}

// No car can leave at first: H must back up to S before V, X, S and H can go (5 moves, 4 cars).
Board Stopper() {
    return BoardFromArt({".#....", ".S.HH#", ".S..V.", "#XXXV.", "....#."},
                        {{'S', 'v'}, {'H', '>'}, {'V', '^'}, {'X', '>'}});
}

TEST(Difficulty, MeasuresATinyBoardAlongItsSolution) {
    const Board board = TwoCars();
    const Difficulty d = MeasureDifficulty(board, Solve(board));
    EXPECT_EQ(d.cars, 2);
    EXPECT_EQ(d.obstacles, 1);
    EXPECT_EQ(d.optimalMoves, 2);
    EXPECT_EQ(d.stopMoves, 0);
    EXPECT_EQ(d.exitWaves, 2);        // B, then A
    EXPECT_EQ(d.forcedOrder, 2);      // A has no way out while B stands
    EXPECT_EQ(d.reachableStates, 3);  // start, B gone, all gone
    EXPECT_FALSE(d.graphCapped);
    EXPECT_EQ(d.forcedMoves, 1);  // B may leave either way; A has one way out
    EXPECT_EQ(d.deadEndMoves, 0);
    EXPECT_EQ(d.wastefulMoves, 0);
    EXPECT_DOUBLE_EQ(d.branching, 1.5);
    EXPECT_DOUBLE_EQ(d.score, 4.0 + 3.0 + 0.5);  // a wave and a forced step beyond the first, a narrow step
}

TEST(Difficulty, AStopperBoardScoresItsStopAndItsDetours) {
    const Board easy = TwoCars();
    const Board hard = Stopper();
    const Difficulty d = MeasureDifficulty(hard, Solve(hard));
    EXPECT_EQ(d.optimalMoves, 5);
    EXPECT_EQ(d.stopMoves, 1);
    EXPECT_EQ(d.wavesBeforeStop, 0);  // nothing can leave before the stop
    EXPECT_EQ(d.stuckGroups, std::vector<int>{4});
    EXPECT_EQ(d.reachableStates, 9);
    EXPECT_EQ(d.forcedMoves, 5);    // one way on at every step
    EXPECT_EQ(d.wastefulMoves, 4);  // sliding H back off S, at each of the steps that allow it
    EXPECT_EQ(d.deadEndMoves, 0);
    EXPECT_GT(d.score, MeasureDifficulty(easy, Solve(easy)).score + 8.0);
}

// Cars that simply drive off make a lot longer, not harder.
TEST(Difficulty, TheScoreFollowsDepthNotTheNumberOfCars) {
    const Board one = BoardFromArt({"AA.."}, {{'A', '>'}});
    const Board many =
        BoardFromArt({"AA..", "..BB", "CC..", "..DD"}, {{'A', '>'}, {'B', '>'}, {'C', '>'}, {'D', '>'}});
    const Difficulty few = MeasureDifficulty(one, Solve(one));
    const Difficulty lots = MeasureDifficulty(many, Solve(many));
    EXPECT_EQ(lots.optimalMoves, 4);
    EXPECT_DOUBLE_EQ(lots.score, few.score);
    EXPECT_GT(MeasureDifficulty(Stopper(), Solve(Stopper())).score, lots.score);
}

TEST(Difficulty, AnUnsolvedBoardHasOnlyItsSize) {
    const Board boxed = BoardFromArt({"#AA.#"}, {{'A', '>'}});
    const Difficulty d = MeasureDifficulty(boxed, Solve(boxed));
    EXPECT_EQ(d.cars, 1);
    EXPECT_EQ(d.optimalMoves, 0);
    EXPECT_EQ(d.reachableStates, 0);
    EXPECT_EQ(d.score, 0.0);
}

TEST(Difficulty, CountsReachableStatesUpToTheCap) {
    const Board board = Stopper();
    const int64_t all = CountReachableStates(board, 1'000'000);
    EXPECT_GT(all, 5);
    EXPECT_EQ(CountReachableStates(board, 4), 4);
    EXPECT_EQ(CountReachableStates(BoardFromArt({"A"}, {{'A', '^'}}), 100), 2);
}

}  // namespace
}  // namespace solver
