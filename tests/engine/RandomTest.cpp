/*
 * Draws many values from seeded generators to pin what callers may rely on: repeatable sequences,
 * the bounds of integer ranges and the bounds of float ranges.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> fromA;
    std::vector<int> fromB;
    std::vector<int> fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Value(), b.Value());
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndCoversTheRest) {
    Random random(1);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int value = random.Range(4, 7);
        ASSERT_GE(value, 4);
        ASSERT_LT(value, 7);
        ++seen[static_cast<std::size_t>(value - 4)];
    }
    // 3000 draws over three values give about 1000 each. The seed is fixed, so the bound of 800
    // gives the same verdict on each run.
    for (int count : seen) {
        EXPECT_GT(count, 800);  // roughly even
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int reversed = random.Range(7, 4);  // (4, 7]
        ASSERT_GT(reversed, 4);
        ASSERT_LE(reversed, 7);
        // The distance from INT_MIN to INT_MAX does not fit in an int, so this draw fails if the
        // span is computed in plain int arithmetic.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangesStayInsideTheirBounds) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
    }
}

}  // namespace
}  // namespace engine
