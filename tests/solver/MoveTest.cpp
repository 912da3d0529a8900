/*
 * Checks what ApplyMove returns and where it leaves the car, on small drawn boards, then how
 * PlaceCar turns an angle into axis, direction and cells. Moves name cars by index, which follows
 * the order of the noses list, so A or T is car 0.
 */
#include "solver/BoardArt.h"
#include "solver/Car.h"
#include "solver/Move.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

using test::BoardFromArt;

TEST(ApplyMove, SlidesToTheFirstPieceInTheWayOrLeavesTheLot) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Move move;
        MoveOutcome outcome;
        CellRect where;  // A's cells afterwards, when it stays
    };
    // In the first case A covers x 1 to 2 and B stands at 5, so A slides two cells to 3 to 4. A
    // car already touching the piece ahead gives Blocked, not a slide of zero cells.
    const Case cases[] = {
        {"forward stops next to a car",
         {".AA..B", "......"},
         {0, Direction::Forward},
         MoveOutcome::Slid,
         {3, 0, 4, 0}},
        {"forward stops next to an obstacle",
         {"AA.#.."},
         {0, Direction::Forward},
         MoveOutcome::Slid,
         {1, 0, 2, 0}},
        {"touching what is in the way moves nothing",
         {"AA#..."},
         {0, Direction::Forward},
         MoveOutcome::Blocked,
         {0, 0, 1, 0}},
        {"backward with nothing in the way leaves",
         {"..AA.#"},
         {0, Direction::Backward},
         MoveOutcome::Left,
         {}},
        {"from the edge it leaves at once", {"....AA"}, {0, Direction::Forward}, MoveOutcome::Left, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<char, char>> noses = {{'A', '>'}};
        // BoardFromArt throws for a letter that is not drawn, so B is listed only when row 0 shows
        // it.
        if (c.rows[0].find('B') != std::string::npos) {
            noses.push_back({'B', 'v'});
        }
        Board board = BoardFromArt(c.rows, noses);
        EXPECT_EQ(ApplyMove(board, c.move), c.outcome) << c.name;
        if (c.outcome == MoveOutcome::Left) {
            EXPECT_FALSE(board.cars[0].onLot) << c.name;
        } else {
            EXPECT_EQ(board.cars[0].car.rect, c.where) << c.name;
        }
    }
}

TEST(ApplyMove, OnlyPiecesAcrossTheWholeWidthOfACarStopIt) {
    // A 2-wide truck heading up is stopped by a car in either of its columns.
    Board board = BoardFromArt({".B", "..", "TT", "TT"}, {{'T', '^'}, {'B', '^'}});
    // B stands at column 1, row 0, so the truck moves up one row, from rows 2 to 3 to rows 1 to 2,
    // though column 0 is free.
    EXPECT_EQ(ApplyMove(board, Move{0, Direction::Forward}), MoveOutcome::Slid);
    EXPECT_EQ(board.cars[0].car.rect, (CellRect{0, 1, 1, 2}));
    EXPECT_EQ(ApplyMove(board, Move{1, Direction::Forward}), MoveOutcome::Left);
    EXPECT_EQ(ApplyMove(board, Move{0, Direction::Forward}), MoveOutcome::Left);
    EXPECT_TRUE(board.IsWon());
}

TEST(ApplyMove, CarsThatLeftNoLongerBlockOrMove) {
    Board board = BoardFromArt({"AA.B", "...B"}, {{'A', '>'}, {'B', '^'}});
    EXPECT_EQ(ApplyMove(board, Move{1, Direction::Forward}), MoveOutcome::Left);
    // B's index still exists, but a car off the lot cannot move again.
    EXPECT_EQ(ApplyMove(board, Move{1, Direction::Forward}), MoveOutcome::Invalid);
    // With B standing, A would have stopped at x 1 to 2.
    EXPECT_EQ(ApplyMove(board, Move{0, Direction::Forward}), MoveOutcome::Left);
    // Index 7 is past the two cars, and the call must report that instead of reading the list.
    EXPECT_EQ(ApplyMove(board, Move{7, Direction::Forward}), MoveOutcome::Invalid);
}

TEST(PlaceCar, NosePointsAsThePlacementAngleSays) {
    // Together with the footprints this puts the nose on the reference cell: at 90 the car covers
    // x 2 to 3 and points toward higher x, so its nose is at 3.
    const struct {
        int angle;
        Axis axis;
        int forwardSign;
    } cases[] = {
        {0, Axis::Y, -1}, {90, Axis::X, 1}, {180, Axis::Y, 1}, {270, Axis::X, -1}, {-90, Axis::X, -1}};
    for (const auto& c : cases) {
        const std::optional<Car> car = PlaceCar(1, 2, Cell{3, 3}, c.angle);
        ASSERT_TRUE(car.has_value()) << c.angle;
        EXPECT_EQ(car->axis, c.axis) << c.angle;
        EXPECT_EQ(car->forwardSign, c.forwardSign) << c.angle;
        EXPECT_EQ(car->rect, *Footprint(1, 2, Cell{3, 3}, c.angle)) << c.angle;
    }
    EXPECT_FALSE(PlaceCar(1, 2, Cell{0, 0}, 30).has_value());
}

}  // namespace
}  // namespace solver
