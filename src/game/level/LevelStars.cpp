/*
 * Rates a win by its moves and keeps the best rating of each level as one digit of a single saved
 * text. StarsFor picks the stars with the help of Slack, and KeepBest compares them with what
 * Saved reads before it writes the whole text back. Nothing is cached here, so every read loads
 * the text from the store again.
 */
#include "game/level/LevelStars.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "game/core/SaveKeys.h"
#include "platform/SaveDataStore.h"

namespace game {

namespace {

constexpr const char* kLogSource = "LevelStars";

int StarsOfDigit(char digit, std::size_t levelId) {
    if (digit >= '0' && digit <= static_cast<char>('0' + LevelStars::kMaxStars)) {
        return digit - '0';
    }
    engine::Log::Warning(kLogSource, "the saved stars of level " + std::to_string(levelId) +
                                         " are unreadable: they count as none");
    return 0;
}

}  // namespace

int LevelStars::Slack(int optimalMoves) {
    // Adding 3 before dividing rounds the quarter up: an optimum of 9 gives 3, while 4 gives 1 and
    // is raised to the minimum of 2.
    return std::max(kMinSlack, (optimalMoves + 3) / 4);
}

int LevelStars::StarsFor(int movesUsed, int optimalMoves) {
    if (optimalMoves <= 0) {
        return 0;
    }
    if (movesUsed <= optimalMoves) {
        return 3;
    }
    return movesUsed <= optimalMoves + Slack(optimalMoves) ? 2 : 1;
}

int LevelStars::Saved(const platform::SaveDataStore& store, int levelId) {
    const std::string saved = store.Load(SaveKeys::kLevelStars);
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= saved.size()) {
        return 0;
    }
    return StarsOfDigit(saved[static_cast<std::size_t>(levelId)], static_cast<std::size_t>(levelId));
}

std::vector<int> LevelStars::AllSaved(const platform::SaveDataStore& store) {
    const std::string saved = store.Load(SaveKeys::kLevelStars);
    std::vector<int> stars;
    stars.reserve(saved.size());
    for (std::size_t level = 0; level < saved.size(); ++level) {
        stars.push_back(StarsOfDigit(saved[level], level));
    }
    // Trailing zeros are dropped, so the result can be shorter than the text; a level past its end
    // has no stars.
    while (!stars.empty() && stars.back() == 0) {
        stars.pop_back();
    }
    return stars;
}

int LevelStars::KeepBest(platform::SaveDataStore& store, int levelId, int stars) {
    if (levelId < 0 || levelId > kMaxLevelId) {
        engine::Log::Warning(kLogSource, "level number " + std::to_string(levelId) +
                                             " is outside every database: the stars are not kept");
        return 0;
    }
    const int best = Saved(store, levelId);
    // An equal or lower result leaves the store untouched.
    if (stars <= best) {
        return best;
    }
    std::string saved = store.Load(SaveKeys::kLevelStars);
    const auto index = static_cast<std::size_t>(levelId);
    // Skipped levels are padded with '0': saving 2 stars for level 5 into "32" gives "320002".
    if (saved.size() <= index) {
        saved.resize(index + 1, '0');
    }
    saved[index] = static_cast<char>('0' + std::min(stars, kMaxStars));
    store.Save(SaveKeys::kLevelStars, saved);
    return std::min(stars, kMaxStars);
}

}  // namespace game
