/*
 * Checks which cells a piece covers for a given size, reference cell and angle, and that other
 * angles give an empty optional.
 */
#include "solver/Footprint.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

// A 1 × 3 car placed at cell (4, 5), at each angle the levels use.
TEST(Footprint, EachQuarterTurnCoversTheCellsOfThePlacementRule) {
    struct Case {
        int angle;
        CellRect expected;
    };
    // Corners are inclusive. At 0 the three cells run from y 5 to 7, at 90 from x 4 back to 2; -90
    // equals 270.
    const Case cases[] = {
        {0, {4, 5, 4, 7}},   {90, {2, 5, 4, 5}},   {180, {4, 3, 4, 5}},  {270, {4, 5, 6, 5}},
        {-90, {4, 5, 6, 5}}, {-180, {4, 3, 4, 5}}, {-270, {2, 5, 4, 5}}, {360, {4, 5, 4, 7}},
    };
    for (const Case& c : cases) {
        const std::optional<CellRect> rect = Footprint(1, 3, Cell{4, 5}, c.angle);
        ASSERT_TRUE(rect.has_value()) << c.angle;
        EXPECT_EQ(*rect, c.expected) << "angle " << c.angle;
    }
}

TEST(Footprint, WideModelsTurnTheirAcrossSide) {
    // The result is not clipped to a lot: three cells back from x 1 reach -1.
    EXPECT_EQ(*Footprint(2, 3, Cell{1, 1}, 90), (CellRect{-1, 1, 1, 2}));
    EXPECT_EQ(*Footprint(2, 3, Cell{5, 5}, 180), (CellRect{4, 3, 5, 5}));
}

TEST(Footprint, AnglesOffTheQuarterTurnsHaveNoFootprint) {
    EXPECT_FALSE(Footprint(1, 2, Cell{0, 0}, 45).has_value());
    EXPECT_FALSE(NormalizeQuarterTurn(100).has_value());
}

}  // namespace
}  // namespace solver
