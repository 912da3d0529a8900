#pragma once
// Stars of a won level, from the moves the player used against the level's optimum (the fewest
// moves that clear it, as the level database stores it): three at the optimum, two within a
// slack of a quarter of the optimum (at least two moves), one for any other win. A skipped level
// earns none.
//
// The best stars of every level are kept in one save-data text, "LevelStars", one digit per
// index of the level database (ActualLevelID), so a later, worse win never lowers them and no
// per-level key can meet a gift code's. A digit that is not 0 to 3 (a damaged store) reads as 0
// with a warning.

#include <vector>

namespace platform {
class SaveDataStore;
}

namespace game {

class LevelStars {
public:
    static constexpr int kMaxStars = 3;
    static constexpr int kMinSlack = 2;
    // Far beyond any level database; a damaged level number cannot grow the saved text past it.
    static constexpr int kMaxLevelId = 100'000;

    // Moves over the optimum that still earn two stars.
    static int Slack(int optimalMoves);
    // 1 to 3 for a win in `movesUsed`; 0 when the optimum is unknown (not positive).
    static int StarsFor(int movesUsed, int optimalMoves);

    // The best stars saved for level `levelId` (0 when none).
    static int Saved(const platform::SaveDataStore& store, int levelId);
    // Every level's best stars, by level index, up to the last level that has any.
    static std::vector<int> AllSaved(const platform::SaveDataStore& store);
    // Keeps `stars` for `levelId` when they beat the saved ones; returns the best now saved.
    static int KeepBest(platform::SaveDataStore& store, int levelId, int stars);
};

}  // namespace game
