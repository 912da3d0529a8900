/*
 * Checks how the controller's properties map onto the two stores, without loading a level or
 * running a frame. Values go in through GameController and are read back from the in-memory stores
 * under literal key names, or the other way round. Coins and the ad removal live in the
 * preferences; language, first launch and spins live in the save data. UseServices has to hand
 * over the stores before a property is read, and the fixture does that for each test. A second
 * fixture pins the names, defaults and stores of the saved keys.
 */
#include "game/core/GameController.h"

#include <gtest/gtest.h>

#include "doubles/InMemoryPreferencesStore.h"
#include "doubles/InMemorySaveDataStore.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/core/SaveKeys.h"
#include "kit/PrefsSettings.h"

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
namespace {

using platform::LanguageType;

// A first launch: empty stores, the shipped kit settings, a game controller in a scene.
class GameControllerStore : public ::testing::Test {
protected:
    GameControllerStore()
        : settings_(preferences_,
                    kit::PrefsSettings::LoadInitialValues(ZELBAR_ASSETS_DIR "/config/kit_settings.json")),
          controller_(runtime_.scene().CreateGameObject("GameController").AddComponent<GameController>()) {
        // The properties are static, so each test has to point them at its own stores; otherwise
        // they would go on using those of the test before.
        GameController::UseServices({preferences_, saveData_, settings_});
    }

    // The order of these members matters: settings_ is built over preferences_, and controller_ is
    // created in the scene of runtime_, so each must come after what it needs.
    doubles::InMemoryPreferencesStore preferences_;
    doubles::InMemorySaveDataStore saveData_;
    kit::PrefsSettings settings_;
    engine::Runtime runtime_;
    // The component belongs to its game object in the scene; this reference is good as long as
    // runtime_ lives.
    GameController& controller_;
};

TEST_F(GameControllerStore, FirstLaunchReadsEveryDefault) {
    // Nothing has been written to either store, so each value read here is a fallback.
    EXPECT_EQ(GameController::CoinsCount(), 100);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_EQ(GameController::ActualLevelId(), 0);
    EXPECT_EQ(GameController::CarsSkinId(), 0);
    EXPECT_EQ(GameController::EnvironmentSkinId(), 0);
    EXPECT_EQ(controller_.Language(), LanguageType::Persian);
    EXPECT_TRUE(GameController::FirstLunch());
    EXPECT_EQ(GameController::SpinnerCount(), 0);
    EXPECT_EQ(GameController::CounterToUnlockSpinner(), 0);
    EXPECT_FALSE(GameController::IsAdRemoved());
}

// The keys are on players' devices: each keeps its name, type (the explicit type argument) and
// first-launch value, and the by-name table lists every one of them, in its store.
class SaveKeysTable : public ::testing::Test {
protected:
    // Checks one key and notes it in listed_, so the order of the calls becomes the order expected
    // of the by-name table. With T spelled out at the call, a key of another type does not
    // compile.
    template <typename T>
    void Expect(const SaveKey<T>& key, std::string_view name, T defaultValue,
                StoreKind store = StoreKind::SaveData) {
        EXPECT_EQ(key.name, name);
        EXPECT_EQ(key.defaultValue, defaultValue) << name;
        listed_.push_back({name, store});
    }

    // The views point at string literals, which outlive the test.
    std::vector<std::pair<std::string_view, StoreKind>> listed_;
};

TEST_F(SaveKeysTable, KeepTheirNamesTypesAndFirstLaunchValues) {
    Expect<LanguageType>(SaveKeys::kLanguage, "Language", LanguageType::Persian);
    Expect<bool>(SaveKeys::kLangSetting, "LangSetting", false);
    Expect<bool>(SaveKeys::kFirstLunch, "FirstLunch", true);
    Expect<std::int32_t>(SaveKeys::kUnlockSpinner, "UnlockSpinner", 0);
    Expect<std::int32_t>(SaveKeys::kSpinnerCount, "SpinnerCount", 0);
    // This key, like WheelPrize below, is a bare name without a default, so Expect cannot take it
    // and it is listed by hand.
    EXPECT_EQ(SaveKeys::kConfSetting, "ConfSetting");
    listed_.push_back({"ConfSetting", StoreKind::SaveData});
    Expect<std::string_view>(SaveKeys::kIAds, "IAds", "");
    Expect<bool>(SaveKeys::kIsActiveProgress, "IsActiveProgress", true);
    Expect<float>(SaveKeys::kProgressAmount, "progressAmount", 0.0f);
    Expect<std::int32_t>(SaveKeys::kOnExt, "onExt", 0);
    Expect<std::int32_t>(SaveKeys::kOnCrash, "onCrash", 0);
    Expect<bool>(SaveKeys::kRated, "Rated", false);
    Expect<bool>(SaveKeys::kInsta, "Insta", false);
    EXPECT_EQ(SaveKeys::kWheelPrize, "WheelPrize");
    listed_.push_back({"WheelPrize", StoreKind::SaveData});
    Expect<std::string_view>(SaveKeys::kLevelStars, "LevelStars", "");
    Expect<std::int32_t>(SaveKeys::kWinCoinsOwed, "WinCoinsOwed", 0);
    Expect<int>(SaveKeys::kRemoveAds, "remove_ads", 0, StoreKind::Preferences);
    Expect<std::string_view>(SaveKeys::kDeviceId, "device_id", "", StoreKind::Preferences);
    Expect<float>(SaveKeys::kMusicVolume, "music_volume", 1.0f, StoreKind::Preferences);
    Expect<float>(SaveKeys::kVoicesVolume, "voices_volume", 1.0f, StoreKind::Preferences);

    std::vector<std::pair<std::string_view, StoreKind>> table;
    for (const StoredKeyName& key : SaveKeys::kAll) {
        table.push_back({key.name, key.store});
    }
    // Comparing whole vectors checks number, order and store at once: a key added to kAll without
    // a line above fails, and so does one missing from kAll.
    EXPECT_EQ(table, listed_);
}

TEST_F(GameControllerStore, CoinsAreWrittenThroughAndCallersGuardTheBalance) {
    GameController::CollectCoins(15);
    // 100 + 15 = 115. The fallback of -1 would show if the sum had not reached the store.
    EXPECT_EQ(preferences_.GetInt("settings_CoinsCountID", -1), 115);
    // A negative amount is taken off: 115 - 20 = 95.
    GameController::CollectCoins(-20);
    EXPECT_EQ(GameController::CoinsCount(), 95);
    // Spending more than the balance is the caller's mistake; the store keeps the debt.
    GameController::SpendCoins(120);
    EXPECT_EQ(GameController::CoinsCount(), -25);
    EXPECT_EQ(preferences_.GetInt("settings_CoinsCountID", 0), -25);
}

TEST_F(GameControllerStore, CoinSumsSaturateInsteadOfWrappingRound) {
    // 100 plus the largest int does not fit, so the balance stops at the largest int, and the 6
    // added next changes nothing.
    GameController::CollectCoins(std::numeric_limits<int>::max());
    GameController::CollectCoins(6);
    EXPECT_EQ(GameController::CoinsCount(), std::numeric_limits<int>::max());
    // The smallest int has no positive counterpart in an int, so negating it first would overflow.
    // Spending it means adding, and the balance stays at the top.
    GameController::SpendCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(GameController::CoinsCount(), std::numeric_limits<int>::max());
    // The rounds lead from max to 0, then to -max, and the third would pass the lower end, so it
    // stops at the smallest int.
    for (int i = 0; i < 3; ++i) {
        GameController::SpendCoins(std::numeric_limits<int>::max());
    }
    EXPECT_EQ(GameController::CoinsCount(), std::numeric_limits<int>::min());
}

TEST_F(GameControllerStore, SaveDataPropertiesReadTheStoreAtEachAccess) {
    controller_.SetLanguage(LanguageType::English);
    GameController::SetFirstLunch(false);
    GameController::SetSpinnerCount(2);
    GameController::SetCounterToUnlockSpinner(31);
    // Each fallback differs from the value written above, so a write that went missing or used
    // another key name would show.
    EXPECT_EQ(saveData_.LoadLanguage("Language", LanguageType::Persian), LanguageType::English);
    EXPECT_FALSE(saveData_.LoadBool("FirstLunch", true));
    EXPECT_EQ(saveData_.LoadInt("SpinnerCount", 0), 2);
    EXPECT_EQ(saveData_.LoadInt("UnlockSpinner", 0), 31);

    // No cache: a write by another part shows at the next read.
    saveData_.SaveInt("SpinnerCount", 5);
    EXPECT_EQ(GameController::SpinnerCount(), 5);
    preferences_.SetInt("remove_ads", 1);
    EXPECT_TRUE(GameController::IsAdRemoved());
    // Only the value 1 counts as removed; 2 is not read as true.
    preferences_.SetInt("remove_ads", 2);
    EXPECT_FALSE(GameController::IsAdRemoved());
}

TEST_F(GameControllerStore, LanguageFollowsTheSceneSettingUntilPickedAndIosIsAlwaysEnglish) {
    // With no language saved, the value set in the scene decides. Once one has been picked, the
    // saved one wins over it.
    controller_.SelectedLanguage = LanguageType::English;
    EXPECT_EQ(controller_.Language(), LanguageType::English);
    controller_.SetLanguage(LanguageType::Persian);
    EXPECT_EQ(controller_.Language(), LanguageType::Persian);
    // The platform flag goes before the saved choice, which is still Persian at this point.
    controller_.IosBuild = true;
    EXPECT_EQ(controller_.Language(), LanguageType::English);
}

}  // namespace
}  // namespace game
