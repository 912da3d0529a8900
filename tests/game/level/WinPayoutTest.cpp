// A run may be killed at any moment: between a win's advance and its coins, during the rain, in
// the multiplied payout. These tests keep every state the stores pass through on the way
// (doubles/KillPointRecorder.h), launch the game again on each, and check what a player would
// see: the level numbers and the coins agree, and nothing is paid twice.

#include <memory>
#include <string>
#include <vector>

#include "doubles/KillPointRecorder.h"
#include "game/ads/RewardedFixture.h"
#include "game/core/SaveKeys.h"
#include "game/level/WinPayout.h"

namespace game::testing {
namespace {

struct Relaunched {
    int level = 0;  // CurrentLevelID
    int coins = 0;
    int owed = 0;   // what the start-up left owed
};

class WinPayoutKills : public RewardedFixture {
protected:
    WinPayoutKills()
        : recorder_(static_cast<doubles::KillPointRecorder&>(runtime_->services().Add<platform::StoreTransaction>(
              std::make_unique<doubles::KillPointRecorder>(preferences_, saveData_)))) {}

    // Ends the run (the scene's teardown writes too) and answers every state it left the stores
    // in, launched again.
    std::vector<Relaunched> EndAndRelaunchEveryState(const std::string& levels) {
        session_.Close();
        const std::vector<doubles::StoredState> states = recorder_.states();
        std::vector<Relaunched> outcomes;
        for (const doubles::StoredState& state : states) {
            support::TestGameSession session(state.preferences, state.saveData);
            session.UseLevels(Database(levels));
            session.Start();
            outcomes.push_back({session.settings().GetInt(Key::CurrentLevelID),
                                session.settings().GetInt(Key::CoinsCountID),
                                session.saveData().Load(SaveKeys::kWinCoinsOwed)});
            if (state.saveData.Load(SaveKeys::kWinCoinsOwed) > 0) {
                ++statesWithCoinsOwed_;
            }
            session.Close();
        }
        return outcomes;
    }

    doubles::KillPointRecorder& recorder_;
    int statesWithCoinsOwed_ = 0;
};

// Two wins of 6 coins: the first one's rain lands and the tap goes on; the game is closed while
// the second one's coins fall.
TEST_F(WinPayoutKills, EveryStateOfTwoWinsRelaunchesWithCoinsForEachLevelWon) {
    const std::string levels = OneCarLevels(3);
    Load(levels);
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }, 5.0)) << "the coins never landed";
    Tap({5.0f, 5.0f});
    Advance(LevelController::kInputDelay + 0.1);
    DriveOff({Swipe::Up});
    Advance(0.2);

    const std::vector<Relaunched> outcomes = EndAndRelaunchEveryState(levels);
    ASSERT_FALSE(outcomes.empty());
    int levelBefore = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Relaunched& at = outcomes[i];
        EXPECT_EQ(at.coins, 100 + LevelController::kFewCarsCoins * at.level) << "state " << i;
        EXPECT_EQ(at.owed, 0) << "state " << i;
        EXPECT_GE(at.level, levelBefore) << "state " << i << ": the progress went back";
        levelBefore = at.level;
    }
    EXPECT_EQ(outcomes.back().level, 2);
    EXPECT_GT(statesWithCoinsOwed_, 0) << "no state fell between a win and its coins";
}

// A win of 6 multiplied to 30: wherever the run ends, the relaunch has the 6 or the 30, never
// more, and once it has had the 30 it keeps them.
TEST_F(WinPayoutKills, TheMultipliedPayoutIsPaidOnceWhereverTheRunEnds) {
    const std::string levels = OneCarLevels(3);
    LoadWithAds(levels);
    TapToStart();
    DriveOff({Swipe::Up});
    kit::EnvironmentController* environment = LevelController::Environment;
    ASSERT_TRUE(StepUntil([&] { return environment->CreditedCoins() == 6; }, 5.0));
    environment->GetX3Click();
    WatchAndCheck();
    ASSERT_EQ(environment->winAmountOfCoins, 30);
    Advance(0.2);  // the extra coins still fall as the game is closed

    const std::vector<Relaunched> outcomes = EndAndRelaunchEveryState(levels);
    bool multiplied = false;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Relaunched& at = outcomes[i];
        EXPECT_EQ(at.owed, 0) << "state " << i;
        if (at.level == 0) {
            EXPECT_EQ(at.coins, 100) << "state " << i;
            continue;
        }
        EXPECT_EQ(at.level, 1) << "state " << i;
        if (multiplied) {
            EXPECT_EQ(at.coins, 130) << "state " << i << ": the multiplied coins went back";
        } else {
            EXPECT_TRUE(at.coins == 106 || at.coins == 130) << "state " << i << ": " << at.coins << " coins";
        }
        multiplied = multiplied || at.coins == 130;
    }
    EXPECT_EQ(outcomes.back().coins, 130);
}

// What the stores say is owed at a launch: paid once, so a second launch pays nothing more; a
// damaged (negative) record pays nothing and says so.
TEST(WinPayoutAtLaunch, PaysWhatIsOwedOnceAndNothingForADamagedRecord) {
    struct Case {
        int owed;
        int coinsAfter;
        bool warned;
    };
    for (const Case& c : {Case{7, 107, false}, Case{-5, 100, true}}) {
        engine::CaptureLog log;
        doubles::InMemorySaveDataStore saveData;
        saveData.Save(SaveKeys::kWinCoinsOwed, c.owed);
        doubles::InMemoryPreferencesStore preferences;
        for (int launch = 0; launch < 2; ++launch) {
            support::TestGameSession session(preferences, saveData);
            session.UseLevels(Database(OneCarLevels(2)));
            session.Start();
            EXPECT_EQ(session.settings().GetInt(Key::CoinsCountID), c.coinsAfter) << c.owed << ", launch " << launch;
            session.Close();
            preferences = session.preferences();
            saveData = session.saveData();
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "the saved coins owed are negative"), c.warned) << c.owed;
    }
}

}  // namespace
}  // namespace game::testing
