// Gift codes on the real stores: the redemption rules and their messages, once per device, and
// the coins and the redeemed flag kept or lost together, also when the process dies between them.

#include "game/engagement/GiftCodeHandler.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "kit/PrefsSettings.h"
#include "platform/StoreTransaction.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"
#include "services/SqliteStoreTransaction.h"
#include "services/TempDirectory.h"

namespace game {
namespace {

constexpr int kStartCoins = 100;

// The stores of one launch of the game on the test's data folder, with the panel's parts.
struct Launch {
    explicit Launch(const std::filesystem::path& folder)
        : database(folder),
          preferences(database),
          saveData(database),
          settings(preferences, kit::PrefsSettings::BuiltInInitialValues()) {
        runtime.services().Add<platform::StoreTransaction>(
            std::make_unique<services::SqliteStoreTransaction>(database));
        GameController::UseServices(GameServices{preferences, saveData, settings});
        engine::Scene& scene = runtime.scene();
        controller = &scene.CreateGameObject("GameController").AddComponent<GameController>();
        controller->SetEnabled(false);  // the stores and the configuration only
        engine::GameObject& panel = scene.CreateGameObject("GiftPopup");
        handler = &panel.AddComponent<GiftCodeHandler>();
        handler->ErrorMessage = &scene.CreateGameObject("ErrorMessage");
        message = &handler->ErrorMessage->AddComponent<engine::Text>();
        handler->ErrorMessage->SetActive(false);
        field = &scene.CreateGameObject("CodeField").AddComponent<engine::InputField>();
    }

    void UseCodes(std::map<std::string, int> codes) {
        controller->ConfSetting.giftcode = codes;
        for (const auto& [code, coins] : codes) {
            if (!saveData.HasKey(code)) {
                saveData.SaveBool(code, false);  // as the configuration download registers them
            }
        }
    }
    void Submit(const std::string& typed) {
        field->SetText(typed);
        handler->onSubmitClick(&field->gameObject());
    }
    int Coins() const { return GameController::CoinsCount(); }
    // What the panel shows now; empty when no message is up.
    std::string Shown() const { return handler->ErrorMessage->activeSelf() ? message->text() : ""; }
    // Runs SQL on the stores' own connection (a trigger that stands for a fault).
    void Execute(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(database.Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database.Handle());
    }

    services::SqliteDatabase database;
    services::SqlitePreferencesStore preferences;
    services::SqliteSaveDataStore saveData;
    kit::PrefsSettings settings;
    engine::Runtime runtime;
    GameController* controller = nullptr;
    GiftCodeHandler* handler = nullptr;
    engine::Text* message = nullptr;
    engine::InputField* field = nullptr;
};

class GiftCodeTest : public ::testing::Test {
protected:
    Launch& Open() {
        launch_.reset();
        launch_.emplace(folder_.Path());
        launch_->UseCodes({{"A", 50}, {"B", 100}});
        return *launch_;
    }
    void Close() { launch_.reset(); }

    services::TempDirectory folder_;
    std::optional<Launch> launch_;
};

TEST_F(GiftCodeTest, ACodePaysOnceAndEveryOtherEntryShowsTheError) {
    const std::string error = GiftCodeHandler::kErrorMessage;
    struct Case {
        std::string typed;
        int coinsAfter;
        std::string shown;
    };
    // In order, on one device: each row sees what the rows above it did.
    const Case cases[] = {
        {"B", kStartCoins + 100, GiftCodeHandler::SuccessMessage(100)},
        {"B", kStartCoins + 100, error},
        {"b", kStartCoins + 100, error},   // letter case counts
        {" A", kStartCoins + 100, error},  // nothing is trimmed
        {"C", kStartCoins + 100, error},
        {"", kStartCoins + 100, error},
        {"A", kStartCoins + 150, GiftCodeHandler::SuccessMessage(50)},
    };
    Launch& launch = Open();
    ASSERT_EQ(launch.Coins(), kStartCoins);
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        launch.Submit(c.typed);
        EXPECT_EQ(launch.Coins(), c.coinsAfter);
        EXPECT_EQ(launch.Shown(), c.shown);
    }
    EXPECT_EQ(GiftCodeHandler::SuccessMessage(100), "100 سکه دریافت شد! | 100 Coins Received!");

    Close();
    Launch& relaunch = Open();
    relaunch.Submit("B");
    EXPECT_EQ(relaunch.Coins(), kStartCoins + 150) << "redeemed on this device, also after a restart";
    EXPECT_EQ(relaunch.Shown(), error);
}

TEST_F(GiftCodeTest, WithoutCodesThePanelShowsNothingAndOpeningItClearsTheLastMessage) {
    Launch& launch = Open();
    launch.Submit("C");
    ASSERT_EQ(launch.Shown(), GiftCodeHandler::kErrorMessage);
    launch.handler->gameObject().SetActive(false);
    launch.handler->gameObject().SetActive(true);
    EXPECT_EQ(launch.Shown(), "") << "the panel opens without its last message";

    launch.UseCodes({});
    launch.Submit("B");
    EXPECT_EQ(launch.Shown(), "");
    EXPECT_EQ(launch.Coins(), kStartCoins);
}

TEST_F(GiftCodeTest, AFlagClearedAwayCountsAsNotRedeemedAndAKeysNameIsRefused) {
    Launch& launch = Open();
    launch.Execute("DELETE FROM save_data WHERE key = 'B'");
    launch.Submit("B");
    EXPECT_EQ(launch.Coins(), kStartCoins + 100);

    engine::CaptureLog log;
    launch.controller->ConfSetting.giftcode = {{"Rated", 500}};
    launch.Submit("Rated");
    EXPECT_EQ(launch.Coins(), kStartCoins + 100);
    EXPECT_EQ(launch.Shown(), GiftCodeHandler::kErrorMessage);
    EXPECT_FALSE(launch.saveData.HasKey("Rated")) << "the game's own key is left alone";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A fault of the second write (the flag) after the first (the coins) has been made.
TEST_F(GiftCodeTest, AFailedFlagWriteTakesTheCoinsBackAndTheCodeStaysRedeemable) {
    Launch& launch = Open();
    launch.Execute(
        "CREATE TEMP TRIGGER flag_fails BEFORE INSERT ON main.save_data WHEN NEW.key = 'B' "
        "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    {
        engine::CaptureLog log;
        launch.Submit("B");
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    }
    EXPECT_EQ(launch.Coins(), kStartCoins) << "the balance in memory";
    EXPECT_EQ(launch.preferences.GetInt("settings_CoinsCountID", -1), kStartCoins) << "the balance on disk";
    EXPECT_EQ(launch.Shown(), GiftCodeHandler::kErrorMessage);

    launch.Execute("DROP TRIGGER flag_fails");
    launch.Submit("B");
    EXPECT_EQ(launch.Coins(), kStartCoins + 100);
    EXPECT_EQ(launch.Shown(), GiftCodeHandler::SuccessMessage(100));
}

void DieNow(sqlite3_context* /*context*/, int /*count*/, sqlite3_value** /*values*/) {
    _exit(9);
}

// The process is killed after the coins were written and before the flag is: on the next launch
// neither is there, so the code pays exactly once in all. The child is a fork (the default death
// test style), so it writes to this test's folder; no connection is open across the fork.
TEST_F(GiftCodeTest, AKillBetweenTheTwoWritesLeavesNeither) {
    Close();
    EXPECT_EXIT(
        {
            Launch& launch = Open();
            sqlite3_create_function(launch.database.Handle(), "die_now", 0, SQLITE_UTF8, nullptr, &DieNow,
                                    nullptr, nullptr);
            launch.Execute(
                "CREATE TEMP TRIGGER die_at_flag BEFORE INSERT ON main.save_data WHEN NEW.key = 'B' "
                "BEGIN SELECT die_now(); END");
            launch.Submit("B");
            _exit(0);  // the trigger never ran
        },
        ::testing::ExitedWithCode(9), "");

    Launch& relaunch = Open();
    EXPECT_EQ(relaunch.Coins(), kStartCoins);
    EXPECT_FALSE(relaunch.saveData.LoadBool("B", true));
    relaunch.Submit("B");
    relaunch.Submit("B");
    EXPECT_EQ(relaunch.Coins(), kStartCoins + 100);
}

}  // namespace
}  // namespace game
