/*
 * Checks which differences between boards CanonicalForm ignores and which it keeps, by comparing
 * the form of a drawn board with that of a changed one.
 */
#include "solver/BoardArt.h"
#include "solver/Canonical.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace solver {
namespace {

using test::BoardFromArt;

Board Sample() {
    return BoardFromArt({"BB.#", ".A..", ".A.C", ".#.C"}, {{'A', '^'}, {'B', '>'}, {'C', 'v'}});
}

TEST(CanonicalForm, IgnoresTheOrderPiecesAreListedInAndWhichWayNosesPoint) {
    const Board board = Sample();
    Board reordered = board;
    // Car indices change with the order: A moves from 0 to 2 and C from 2 to 0.
    std::reverse(reordered.cars.begin(), reordered.cars.end());
    std::reverse(reordered.obstacles.begin(), reordered.obstacles.end());
    EXPECT_EQ(CanonicalForm(reordered), CanonicalForm(board));

    Board turned = board;
    // Flipping the sign only swaps forward and backward; the car can still slide the same two
    // ways.
    turned.cars[0].car.forwardSign = -turned.cars[0].car.forwardSign;
    EXPECT_EQ(CanonicalForm(turned), CanonicalForm(board));
}

TEST(CanonicalForm, CountsObstaclesByTheLotCellsTheyBlock) {
    Board split = BoardFromArt({"##..", ".A..", ".A.."}, {{'A', '^'}});
    Board joined = split;
    // One rect over cells 0 and 1 of row 0 replaces the two single-cell rects the art makes.
    joined.obstacles = {CellRect{0, 0, 1, 0}};
    EXPECT_EQ(CanonicalForm(joined), CanonicalForm(split));

    // A cell past the edge blocks nothing a car could reach.
    Board reaching = split;
    // Spans x from -1 to 1, which leaves the same cells 0 and 1 inside the lot.
    reaching.obstacles = {CellRect{-1, 0, 1, 0}};
    EXPECT_EQ(CanonicalForm(reaching), CanonicalForm(split));
}

TEST(CanonicalForm, TellsDifferentPuzzlesApart) {
    const Board board = Sample();
    const struct {
        const char* name;
        Board other;
    } cases[] = {
        {"a car one cell further",
         BoardFromArt({"BB.#", "....", ".A.C", ".A.C"}, {{'A', '^'}, {'B', '>'}, {'C', 'v'}})},
        {"an obstacle elsewhere",
         BoardFromArt({"BB..", ".A.#", ".A.C", ".#.C"}, {{'A', '^'}, {'B', '>'}, {'C', 'v'}})},
        {"a wider grid",
         BoardFromArt({"BB.#.", ".A...", ".A.C.", ".#.C."}, {{'A', '^'}, {'B', '>'}, {'C', 'v'}})},
        {"a car gone",
         [&] {
             Board gone = board;
             // The entry and its rect stay in the list, so the form has to heed onLot.
             gone.cars[2].onLot = false;
             return gone;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_NE(CanonicalForm(c.other), CanonicalForm(board)) << c.name;
    }
}

}  // namespace
}  // namespace solver
