#pragma once
// Every key the game keeps in its stores, with its type and the value a load returns when the key
// is absent (or holds another type). These names, types and defaults are on players' devices:
// never rename a key or change its type or default.
//
// "Language" loads with the game controller's scene setting `SelectedLanguage` as its default
// (`WithDefault`); the default here is that setting's own. "ConfSetting" is a record whose default
// is the built-in remote configuration (platform/SaveDataRecord.h reads and writes it). Each gift
// code's redemption flag is a save-data bool under the code's own text, false when absent: a code
// spelled like one of the names in `kAll` would overwrite that value, so `kAll` lists them all.
//
// The kit keeps its own keys in the preferences store: its typed settings ("settings_" + the key's
// name: coins, level numbers, skins, the effects' volume, vibration; kit::PrefsSettings) and its store's
// unlocked products. No save-data key can meet them.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/LanguageType.h"
#include "platform/SaveKey.h"

namespace game {

template <typename T>
using SaveKey = platform::SaveKey<T>;

enum class StoreKind { SaveData, Preferences };

struct StoredKeyName {
    std::string_view name;
    StoreKind store;
};

struct SaveKeys {
    // Save-data store.
    static constexpr SaveKey<platform::LanguageType> kLanguage{"Language", platform::LanguageType::Persian};
    static constexpr SaveKey<bool> kLangSetting{"LangSetting", false};
    static constexpr SaveKey<bool> kFirstLunch{"FirstLunch", true};
    static constexpr SaveKey<std::int32_t> kUnlockSpinner{"UnlockSpinner", 0};
    static constexpr SaveKey<std::int32_t> kSpinnerCount{"SpinnerCount", 0};
    static constexpr std::string_view kConfSetting = "ConfSetting";
    static constexpr SaveKey<std::string_view> kIAds{"IAds", ""};
    static constexpr SaveKey<bool> kIsActiveProgress{"IsActiveProgress", true};
    static constexpr SaveKey<float> kProgressAmount{"progressAmount", 0.0f};
    static constexpr SaveKey<std::int32_t> kOnExt{"onExt", 0};
    static constexpr SaveKey<std::int32_t> kOnCrash{"onCrash", 0};
    static constexpr SaveKey<bool> kRated{"Rated", false};
    static constexpr SaveKey<bool> kInsta{"Insta", false};
    // The prize wheel's drawn prize from the spin that used it up until it is granted (an items
    // record; an empty type: none), so a quit or reload in between loses nothing.
    static constexpr std::string_view kWheelPrize = "WheelPrize";
    // The best stars won on each level, one digit per level index (game/level/LevelStars.h).
    static constexpr SaveKey<std::string_view> kLevelStars{"LevelStars", ""};
    // The coins won and not yet credited (game/level/WinPayout.h): saved with the win's advance,
    // lowered with every credit, paid at the next start when a run ended before its coins landed.
    static constexpr SaveKey<std::int32_t> kWinCoinsOwed{"WinCoinsOwed", 0};

    // Preferences store, outside the kit settings: 1 means interstitials and house ads are off.
    static constexpr SaveKey<int> kRemoveAds{"remove_ads", 0};
    // The device's own random id, made at the first login; the backend knows the player by it.
    static constexpr SaveKey<std::string_view> kDeviceId{"device_id", ""};
    // The volumes of the music and of the voices, 0..1, beside the kit's own `Volume` of the
    // effects (game/ui/SoundSettings.h); the settings drawer's switches make them 0 or 1.
    static constexpr SaveKey<float> kMusicVolume{"music_volume", 1.0f};
    static constexpr SaveKey<float> kVoicesVolume{"voices_volume", 1.0f};

    // Every key above by name, in the order above.
    static constexpr auto kAll = std::to_array<StoredKeyName>({
        {kLanguage.name, StoreKind::SaveData},
        {kLangSetting.name, StoreKind::SaveData},
        {kFirstLunch.name, StoreKind::SaveData},
        {kUnlockSpinner.name, StoreKind::SaveData},
        {kSpinnerCount.name, StoreKind::SaveData},
        {kConfSetting, StoreKind::SaveData},
        {kIAds.name, StoreKind::SaveData},
        {kIsActiveProgress.name, StoreKind::SaveData},
        {kProgressAmount.name, StoreKind::SaveData},
        {kOnExt.name, StoreKind::SaveData},
        {kOnCrash.name, StoreKind::SaveData},
        {kRated.name, StoreKind::SaveData},
        {kInsta.name, StoreKind::SaveData},
        {kWheelPrize, StoreKind::SaveData},
        {kLevelStars.name, StoreKind::SaveData},
        {kWinCoinsOwed.name, StoreKind::SaveData},
        // Preferences store.
        {kRemoveAds.name, StoreKind::Preferences},
        {kDeviceId.name, StoreKind::Preferences},
        {kMusicVolume.name, StoreKind::Preferences},
        {kVoicesVolume.name, StoreKind::Preferences},
    });
};

}  // namespace game
