#pragma once
// The entry of the whole game: one component in the "Game" scene. On its first frame it starts
// everything (the language popup or the greeting, the selected skins, the environment and the
// pools, the level behind the start panel); then it owns the level progression: which level is
// played next, what a win, a skip or a replay does to the two level numbers, the random level
// past the last one, the developer navigation, the skin changes from the store and the exit
// flow of the back key.
//
// It also holds the player's persisted values, one line each: the coin balance, the two level
// numbers and the selected skins (kit settings, read from memory, written through), and the
// language, first-launch flag, spin counters and the ad-removal flag (typed keys of SaveKeys.h,
// read from and written to the stores at each access, no cache).
//
// Stages: `StartStage` from launch until the first tap, `WinStage` from a level's end until the
// next level starts, neither during play.
//
// The stores are class-wide: the scene builder hands them over with UseServices before the
// scene's components run, and ResetStatics (run at every scene teardown) forgets them. Using a
// member before UseServices is a programmer error. The level database and driving settings are
// scene settings (`levelDatabase`, `gameConfigurations`) that must outlive the scene.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/SingleInstance.h"
#include "game/core/GameServices.h"
#include "game/core/InternalAds.h"
#include "game/core/SaveKeys.h"
#include "game/core/configsetting.h"
#include "kit/PrefsSettings.h"
#include "platform/LanguageType.h"
#include "platform/PreferencesStore.h"
#include "platform/SaveDataStore.h"

namespace engine {
class GameObject;
}
namespace platform {
class HttpClient;
struct PathSettings;
struct ServerSettings;
}  // namespace platform
namespace kit {
class LevelDatabase;
struct CarSkinProduct;
struct EnvironmentSkinProduct;
struct GameConfigurations;
class StoreProduct;
}  // namespace kit

namespace game {

class GameController : public engine::SingleInstance<GameController> {
public:
    // Scene settings.
    bool IosBuild = false;  // an iOS build: always English, never asks for a language
    bool IsInIran = false;  // the country check's answer (game/engagement/IPAddressRange.h); nothing reads it
    int GetExtraMovePrice = 50;
    int GetExtraTimePrice = 50;
    int GetHintPrice = 20;  // coins for the hint button's next best move (game/level/Hint.h)
    // The house-ad catalogue and the remote configuration (game/core/RemoteData.h): the saved or
    // built-in values until the downloads started on the first frame end.
    std::vector<InternalAds> IAds;
    platform::LanguageType SelectedLanguage = platform::LanguageType::Persian;  // until one is picked
    int RewardCount = 15;  // coins of the free-coins video
    const kit::LevelDatabase* levelDatabase = nullptr;
    const kit::GameConfigurations* gameConfigurations = nullptr;
    configsetting ConfSetting;
    engine::GameObject* PopUpLanguage = nullptr;
    engine::GameObject* ExitPopUp = nullptr;
    float Extra_time_multiplier = 0.6f;
    float Extra_moves_multiplier = 0.4f;
    // Level number (id + 1) whose finish always earns a free spin, without opening the wheel.
    int FirstLevelToShow = 1;
    // The back key may still open the rating popup once in this run.
    bool CanShowRatePopup = true;
    // The studio's web server, without a trailing slash; the donation page is kDonatePath on it.
    std::string WebServer = "https://mirelgames.ir";
    static constexpr const char* kDonatePath = "/parkingdonate";

    static inline GameController*& instance = singleInstance_;
    static const kit::CarSkinProduct* characterSkinProduct;
    static const kit::EnvironmentSkinProduct* environmentSkinProduct;

    static void UseServices(const GameServices& services);
    static void ResetStatics();

    // [Assets and stages]
    static const kit::LevelDatabase& LevelDatabase();
    static const kit::GameConfigurations& GameConfigurations();
    static const kit::CarSkinProduct* CharacterSkinProduct() { return characterSkinProduct; }
    static const kit::EnvironmentSkinProduct* EnvironmentSkinProduct() { return environmentSkinProduct; }
    static bool StartStage() { return startStage_; }
    static bool WinStage() { return winStage_; }

    // [Level flow]
    static void StartGame();
    static void NextLevel(bool withTransition);
    static void Next10Level(bool withTransition);
    static void StartLevel(int levelId, bool withLogo);
    static void StartLevelWithTransition(int levelId);
    // The bookkeeping of a level's end: spins, win stage, level-end ad, level numbers. One half of
    // a finish: LevelController::EndLevel runs it with the win screen, once per level.
    static void FinishLevel();
    // Puts both level numbers back to the given values: the stores refused a win's change, so
    // memory must not keep the advance they do not hold.
    static void RestoreLevelIds(int currentLevelId, int actualLevelId);
    void SkipLevel();
    static void ReplayLevel();
    // Developer navigation (the developer panel calls these only outside the win screen).
    static void PrevLevelDev();
    static void Prev10LevelDev();
    static void FirstLevelDev();

    // [Skins] The products must outlive their use (the store's records do).
    static void SetCarSkin(const kit::CarSkinProduct& product);
    static void SetEnvironmentSkin(const kit::EnvironmentSkinProduct& product);
    void OnProductSelected(const kit::StoreProduct& product);

    // [Buttons and keys]
    void OnExitClick();
    void onLangClick();
    // Opens the donation page in the browser.
    void OnDonateClick();

    // [Persisted values]
    static int CoinsCount() { return Setting(Key::CoinsCountID); }
    // Both saturate at the ends of int instead of wrapping round.
    static void CollectCoins(int amount);
    // No check here: callers check the balance first.
    static void SpendCoins(int amount);
    static int CurrentLevelId() { return Setting(Key::CurrentLevelID); }
    static int ActualLevelId() { return Setting(Key::ActualLevelID); }
    static int CarsSkinId() { return Setting(Key::CarSkinID); }
    static int EnvironmentSkinId() { return Setting(Key::EnvironmentSkinID); }

    platform::LanguageType Language() const;
    void SetLanguage(platform::LanguageType language) { Save(SaveKeys::kLanguage, language); }
    // The player has picked a language at least once.
    static bool LangSetting() { return Saved(SaveKeys::kLangSetting); }
    static void SetLangSetting(bool value) { Save(SaveKeys::kLangSetting, value); }
    static bool FirstLunch() { return Saved(SaveKeys::kFirstLunch); }
    static void SetFirstLunch(bool value) { Save(SaveKeys::kFirstLunch, value); }
    static int SpinnerCount() { return Saved(SaveKeys::kSpinnerCount); }
    static void SetSpinnerCount(int value) { Save(SaveKeys::kSpinnerCount, value); }
    static int CounterToUnlockSpinner() { return Saved(SaveKeys::kUnlockSpinner); }
    static void SetCounterToUnlockSpinner(int value) { Save(SaveKeys::kUnlockSpinner, value); }
    static bool IsAdRemoved() { return Services().preferences.Load(SaveKeys::kRemoveAds) == 1; }

    // The stores, for the game's components that keep keys of their own.
    static const GameServices& Services();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void CalculateNextLevel(bool withTransition);
    // Draws ActualLevelID uniformly until it differs from what it was (past the last level).
    static void DrawLevelPastTheLast();
    static void ChooseActualLevel();
    // Chooses the level the current number stands for and starts it, as the next-level choice
    // does before its tutorial panels.
    static void StartChosenLevel(bool withTransition);
    static void GoBackLevelsDev(int levels);
    static void RefreshSpinBadge();
    // The runtime's HTTP client, null when the run has none.
    platform::HttpClient* Http();
    // A studio server's path from the build settings; empty (no request) when either is unset.
    std::string ServerAddress(std::string platform::ServerSettings::*server,
                              std::string platform::PathSettings::*path);

    // The stored values: save-data keys read and written at each access, kit settings through
    // their memory.
    using Key = kit::PrefsSettings::Key;
    template <typename T>
    static platform::LoadedValue<T> Saved(const SaveKey<T>& key) {
        return Services().saveData.Load(key);
    }
    template <typename T>
    static void Save(const SaveKey<T>& key, std::type_identity_t<T> value) {
        Services().saveData.Save(key, value);
    }
    static int Setting(Key key) { return Services().settings.GetInt(key); }
    static void SetSetting(Key key, int value) { Services().settings.SetInt(key, value); }
    static void SetCoinsCount(int value) { SetSetting(Key::CoinsCountID, value); }
    static void SetCurrentLevelId(int value) { SetSetting(Key::CurrentLevelID, value); }
    static void SetActualLevelId(int value) { SetSetting(Key::ActualLevelID, value); }
    static void SetCarsSkinId(int value) { SetSetting(Key::CarSkinID, value); }
    static void SetEnvironmentSkinId(int value) { SetSetting(Key::EnvironmentSkinID, value); }

    static std::optional<GameServices> services_;
    static bool startStage_;
    static bool winStage_;
    int productListener_ = 0;
};

}  // namespace game
