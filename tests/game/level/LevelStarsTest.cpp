// The stars rule and the best stars kept per level.

#include <gtest/gtest.h>

#include <vector>

#include "doubles/InMemorySaveDataStore.h"
#include "engine/Log.h"
#include "game/core/SaveKeys.h"
#include "game/level/LevelStars.h"

namespace game {
namespace {

struct StarsCase {
    int movesUsed;
    int optimalMoves;
    int stars;
};

TEST(LevelStars, StarsForMovesAgainstTheOptimum) {
    const std::vector<StarsCase> cases = {
        {2, 2, 3},                                         // at the optimum
        {1, 2, 3},                                         // under it (a stale optimum never costs a star)
        {4, 2, 2},                                         // the smallest slack is two moves
        {5, 2, 1},   {12, 12, 3},                          // a quarter of 12 is 3 moves of slack
        {15, 12, 2}, {16, 12, 1}, {13, 13, 3},             // a quarter of 13 rounds up to 4
        {17, 13, 2}, {18, 13, 1}, {40, 20, 1}, {5, 0, 0},  // no known optimum: no stars
        {5, -1, 0},
    };
    for (const StarsCase& c : cases) {
        EXPECT_EQ(LevelStars::StarsFor(c.movesUsed, c.optimalMoves), c.stars)
            << c.movesUsed << " moves against an optimum of " << c.optimalMoves;
    }
}

TEST(LevelStars, KeepsTheBestOfEachLevelAndNeverLowersIt) {
    doubles::InMemorySaveDataStore store;
    EXPECT_EQ(LevelStars::KeepBest(store, 4, 2), 2);
    EXPECT_EQ(LevelStars::KeepBest(store, 4, 1), 2) << "a worse win keeps the best";
    EXPECT_EQ(LevelStars::KeepBest(store, 0, 3), 3);
    EXPECT_EQ(LevelStars::KeepBest(store, 4, 3), 3);
    EXPECT_EQ(LevelStars::KeepBest(store, 2, 0), 0) << "no stars are not saved";
    EXPECT_EQ(LevelStars::Saved(store, 4), 3);
    EXPECT_EQ(LevelStars::Saved(store, 9), 0);
    EXPECT_EQ(LevelStars::AllSaved(store), (std::vector<int>{3, 0, 0, 0, 3}));
}

TEST(LevelStars, DamagedDigitsReadAsNoStarsAndAreRepairedByAWin) {
    engine::CaptureLog log;
    doubles::InMemorySaveDataStore store;
    store.Save(SaveKeys::kLevelStars, "3x9");
    EXPECT_EQ(LevelStars::AllSaved(store), (std::vector<int>{3}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level 1"));
    EXPECT_EQ(LevelStars::KeepBest(store, 2, 1), 1);
    EXPECT_EQ(LevelStars::AllSaved(store), (std::vector<int>{3, 0, 1}));
}

}  // namespace
}  // namespace game
