#include "solver/Solver.h"
#include "solver/StopperRing.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

// Every turn and mirror image of the ring, alone on a lot of its own size, needs one stop.
TEST(StopperRing, EveryTurnNeedsExactlyOneStop) {
    for (int turns = 0; turns < 4; ++turns) {
        for (bool mirrored : {false, true}) {
            const RingPieces ring = StopperRing(turns, mirrored, Cell{1, 2});
            Board board;
            board.width = ring.width + 1;
            board.height = ring.height + 2;
            board.obstacles = ring.obstacles;
            for (const Car& car : ring.cars) {
                board.AddCar(car);
            }
            ASSERT_EQ(BoardError(board), "") << turns << mirrored;
            const SolveResult result = Solve(board);
            ASSERT_TRUE(result.Solved()) << turns << mirrored;
            EXPECT_EQ(result.OptimalMoves(), 5) << turns << mirrored;
            EXPECT_FALSE(ClearsByDrivingOut(board)) << turns << mirrored;
        }
    }
}

}  // namespace
}  // namespace solver
