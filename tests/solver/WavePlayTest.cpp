#include "solver/BoardArt.h"
#include "solver/WavePlay.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

using test::BoardFromArt;

// S, H, V and X hold each other until H backs onto S (docs: the stopper ring).
const std::vector<std::string> kRing = {".#....", ".S.HH#", ".S..V.", "#XXXV.", "....#."};
const std::vector<std::pair<char, char>> kRingNoses = {{'S', 'v'}, {'H', '>'}, {'V', '^'}, {'X', '>'}};

TEST(WavePlay, CountsWavesAndTheChainOfCarsThatMustLeaveInOrder) {
    const struct {
        const char* name;
        Board board;
        int waves;
        int forcedOrder;
    } cases[] = {
        // C, then B, then A: each waits for the one in front of it on the same row.
        {"a queue", BoardFromArt({"#AABBCC"}, {{'A', '>'}, {'B', '>'}, {'C', '>'}}), 3, 3},
        // A leaves in the second wave, but either of B and C gone lets it out: no forced order.
        {"held at both ends", BoardFromArt({".B..C.", ".BAAC."}, {{'A', '>'}, {'B', '^'}, {'C', '^'}}), 2, 1},
        {"free cars", BoardFromArt({"AA..", "..BB"}, {{'A', '>'}, {'B', '>'}}), 1, 1},
    };
    for (const auto& c : cases) {
        const WavePlay play = PlayInWaves(c.board);
        EXPECT_TRUE(play.cleared) << c.name;
        EXPECT_EQ(play.waves, c.waves) << c.name;
        EXPECT_EQ(play.wavesBeforeStop, c.waves) << c.name;
        EXPECT_EQ(play.forcedOrder, c.forcedOrder) << c.name;
        EXPECT_EQ(play.stops, 0) << c.name;
        EXPECT_TRUE(play.stuckGroups.empty()) << c.name;
    }
}

TEST(WavePlay, PlaysTheStopsOfAStuckLotAndGoesOnInWaves) {
    const WavePlay ring = PlayInWaves(BoardFromArt(kRing, kRingNoses));
    EXPECT_TRUE(ring.cleared);
    EXPECT_EQ(ring.stops, 1);
    EXPECT_EQ(ring.wavesBeforeStop, 0);
    EXPECT_EQ(ring.stuckGroups, std::vector<int>{4});
    EXPECT_GE(ring.waves, 2);

    // D's only way out runs through X: it is held with the ring, in a group of five.
    std::vector<std::string> hanger = kRing;
    hanger[4] = "..D.#.";
    hanger.push_back("..D...");
    hanger.push_back("..#...");
    std::vector<std::pair<char, char>> noses = kRingNoses;
    noses.push_back({'D', '^'});
    const WavePlay held = PlayInWaves(BoardFromArt(hanger, noses));
    EXPECT_TRUE(held.cleared);
    EXPECT_EQ(held.stops, 1);
    EXPECT_EQ(held.stuckGroups, std::vector<int>{5});
    EXPECT_GT(held.forcedOrder, 1);
}

TEST(WavePlay, WithoutASolveBudgetEndsAtTheFirstStuckPoint) {
    const WavePlay play = PlayInWaves(BoardFromArt(kRing, kRingNoses), 0);
    EXPECT_FALSE(play.cleared);
    EXPECT_EQ(play.waves, 0);
    EXPECT_EQ(play.stops, 0);
    EXPECT_EQ(play.stuckGroups, std::vector<int>{4});
}

}  // namespace
}  // namespace solver
