#include "solver/BoardArt.h"
#include "solver/RandomBoards.h"
#include "solver/ReferenceSolver.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace solver {
namespace {

using test::BoardFromArt;

// Replays `moves` with the public move rule and says whether they clear the board.
bool Clears(Board board, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        const MoveOutcome outcome = ApplyMove(board, move);
        if (outcome != MoveOutcome::Slid && outcome != MoveOutcome::Left) {
            return false;
        }
    }
    return board.IsWon();
}

Board StopperBoard() {
    return BoardFromArt({".#....", ".S.HH#", ".S..V.", "#XXXV.", "....#."},
                        {{'S', 'v'}, {'H', '>'}, {'V', '^'}, {'X', '>'}});
}

struct KnownBoard {
    const char* name;
    Board board;
    int optimum;
};

std::vector<KnownBoard> KnownBoards() {
    return {
        {"one car with a clear road", BoardFromArt({"...", ".A.", ".A."}, {{'A', '^'}}), 1},
        {"the blocker leaves first", BoardFromArt({"BB.", ".A.", ".A.", ".#."}, {{'A', '^'}, {'B', '>'}}), 2},
        {"cars nose to nose leave backward", BoardFromArt({"AA.BB"}, {{'A', '>'}, {'B', '<'}}), 2},
        {"a wide truck waits for both cars in its way",
         BoardFromArt({"B.C", "TTT", "TTT", "###"}, {{'T', '^'}, {'B', '<'}, {'C', '>'}}), 3},
        // No car can leave at first. H backs up to S, which V needed out of its way; V leaves,
        // then X, then S, and H drives out where S stood: 5 moves for 4 cars.
        {"a car backs up to a stopper first", StopperBoard(), 5},
    };
}

TEST(Solve, FindsTheKnownOptimumOfHandSolvedBoards) {
    for (const KnownBoard& known : KnownBoards()) {
        const SolveResult result = Solve(known.board);
        ASSERT_EQ(result.status, SolveStatus::Solved) << known.name;
        EXPECT_EQ(result.OptimalMoves(), known.optimum) << known.name;
        EXPECT_TRUE(Clears(known.board, result.moves)) << known.name;
    }
}

TEST(Solve, TheStopperBoardStartsWithTheBackwardMove) {
    const SolveResult result = Solve(StopperBoard());
    ASSERT_TRUE(result.Solved());
    EXPECT_EQ(result.moves.front(), (Move{1, Direction::Backward}));
}

TEST(Solve, ProvesBoardsUnsolvable) {
    const struct {
        const char* name;
        Board board;
    } cases[] = {
        {"obstacles on both sides of a car", BoardFromArt({"#AA.#"}, {{'A', '>'}})},
        {"two cars boxed in nose to nose", BoardFromArt({"#AABB#"}, {{'A', '>'}, {'B', '<'}})},
        // Four cars in a ring, each with an obstacle on one side and the next car on the other.
        {"a ring of cars in each other's way",
         BoardFromArt({"...#.", "#AAB.", ".D.B.", ".DCC#", ".#..."},
                      {{'A', '>'}, {'B', 'v'}, {'C', '<'}, {'D', '^'}})},
    };
    for (const auto& c : cases) {
        const SolveResult fast = Solve(c.board);
        EXPECT_EQ(fast.status, SolveStatus::Unsolvable) << c.name;
        EXPECT_TRUE(fast.moves.empty()) << c.name;
        EXPECT_EQ(SolveBreadthFirst(c.board).status, SolveStatus::Unsolvable) << c.name;
    }
}

TEST(Solve, RejectsBoardsThatBreakTheRules) {
    Board overlapping = BoardFromArt({"AA."}, {{'A', '>'}});
    overlapping.obstacles.push_back(CellRect{1, 0, 1, 0});
    EXPECT_EQ(Solve(overlapping).status, SolveStatus::InvalidBoard);
    Board outside = BoardFromArt({"AA."}, {{'A', '>'}});
    outside.width = 1;
    EXPECT_EQ(Solve(outside).status, SolveStatus::InvalidBoard);
    EXPECT_FALSE(Solve(outside).error.empty());
    // A lot past the largest the game plays would overflow the search's grid.
    for (const int side : {kMaxBoardSide + 1, std::numeric_limits<int>::max()}) {
        Board huge = BoardFromArt({"AA."}, {{'A', '>'}});
        huge.width = side;
        huge.height = side;
        EXPECT_EQ(Solve(huge).status, SolveStatus::InvalidBoard) << side;
        EXPECT_NE(Solve(huge).error.find("larger than 30 x 30"), std::string::npos) << side;
    }
}

TEST(Solve, GivesUpWhenTheStateBudgetRunsOut) {
    const SolveResult result = Solve(StopperBoard(), SolveLimits{1});
    EXPECT_EQ(result.status, SolveStatus::GaveUp);
}

// Random small boards, and the boards one random move away from them, which include the part-way
// positions a player leaves behind.
TEST(Solve, AgreesWithThePlainBreadthFirstSearch) {
    std::mt19937 random(20240611);
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        Board board = test::RandomBoard(random, 6, 7, 4);
        std::vector<Board> boards = {board};
        for (int car = 0; car < static_cast<int>(board.cars.size()); ++car) {
            Board next = board;
            if (ApplyMove(next, Move{car, Direction::Backward}) == MoveOutcome::Slid) {
                boards.push_back(next);
            }
        }
        for (const Board& b : boards) {
            const SolveResult fast = Solve(b);
            const SolveResult plain = SolveBreadthFirst(b);
            ASSERT_EQ(fast.status, plain.status) << "board " << i;
            if (plain.Solved()) {
                ASSERT_EQ(fast.OptimalMoves(), plain.OptimalMoves()) << "board " << i;
                ASSERT_TRUE(Clears(b, fast.moves)) << "board " << i;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace solver
