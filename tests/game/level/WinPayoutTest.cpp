// A run may be killed at any moment: between a win's advance and its coins, during the rain, in
// the multiplied payout. These tests keep every state the stores pass through on the way
// (doubles/KillPointRecorder.h), launch the game again on each, and check what a player would
// see: the level numbers and the coins agree, and nothing is paid twice.

#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "doubles/KillPointRecorder.h"
#include "game/ads/RewardedFixture.h"
#include "game/core/SaveKeys.h"
#include "game/level/WinPayout.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"
#include "services/SqliteStoreTransaction.h"
#include "services/TempDirectory.h"

namespace game::testing {
namespace {

struct Relaunched {
    int level = 0;  // CurrentLevelID
    int coins = 0;
    int owed = 0;  // what the start-up left owed
};

class WinPayoutKills : public RewardedFixture {
protected:
    WinPayoutKills()
        : recorder_(
              static_cast<doubles::KillPointRecorder&>(runtime_->services().Add<platform::StoreTransaction>(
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
            EXPECT_EQ(session.settings().GetInt(Key::CoinsCountID), c.coinsAfter)
                << c.owed << ", launch " << launch;
            session.Close();
            preferences = session.preferences();
            saveData = session.saveData();
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "the saved coins owed are negative"), c.warned)
            << c.owed;
    }
}

// The real store refusing every write of what is owed (a failing disk): memory is left as the
// store holds it, so no later write saves a credit or an advance the store never kept.
TEST(WinPayoutOnDisk, ARefusedChangeLeavesMemoryAsTheStoreHoldsIt) {
    services::TempDirectory folder;
    services::SqliteDatabase database(folder.Path());
    services::SqlitePreferencesStore preferences(database);
    services::SqliteSaveDataStore saveData(database);
    kit::PrefsSettings settings(preferences, kit::PrefsSettings::BuiltInInitialValues());
    engine::Runtime runtime;
    runtime.services().Add<platform::StoreTransaction>(
        std::make_unique<services::SqliteStoreTransaction>(database));
    GameController::UseServices({preferences, saveData, settings});
    const auto advanceTo = [&settings](int level) {
        return [&settings, level] {
            settings.SetInt(Key::CurrentLevelID, level);
            settings.SetInt(Key::ActualLevelID, level);
        };
    };
    WinPayout::RecordWin(runtime, 6, advanceTo(1));
    ASSERT_EQ(WinPayout::Owed(), 6);

    for (const char* when : {"INSERT", "UPDATE"}) {
        const std::string trigger =
            std::string("CREATE TEMP TRIGGER owed_fails_on_") + when + " BEFORE " + when +
            " ON main.save_data WHEN NEW.key = 'WinCoinsOwed' BEGIN SELECT RAISE(ABORT, "
            "'disk trouble'); END";
        ASSERT_EQ(sqlite3_exec(database.Handle(), trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    {
        engine::CaptureLog log;
        WinPayout::Credit(runtime, 6);
        WinPayout::RecordWin(runtime, 9, advanceTo(2));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the next start pays them"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "counts as not won"));
    }
    EXPECT_EQ(GameController::CoinsCount(), 100);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(GameController::ActualLevelId(), 1);
    EXPECT_EQ(preferences.GetInt("settings_CoinsCountID", -1), 100);
    EXPECT_EQ(preferences.GetInt("settings_CurrentLevelID", -1), 1);
    EXPECT_EQ(WinPayout::Owed(), 6);

    ASSERT_EQ(sqlite3_exec(database.Handle(),
                           "DROP TRIGGER owed_fails_on_INSERT; DROP TRIGGER owed_fails_on_UPDATE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    WinPayout::PayLeftover(runtime);
    EXPECT_EQ(GameController::CoinsCount(), 106);
    EXPECT_EQ(WinPayout::Owed(), 0);
}

}  // namespace
}  // namespace game::testing
