#pragma once
// Every key the game keeps in the save-data store, and the one it keeps directly in the
// preferences store, with the value a load returns when the key is absent. These names are on
// players' devices: never rename one.
//
// Two keys have no constant default: "Language" defaults to the game controller's scene setting
// `SelectedLanguage`, and "ConfSetting" to the built-in remote-configuration record. Each gift
// code's redemption flag is kept under the code's own text (false when absent). The typed kit
// settings (coins, level numbers, skins) live in kit::PrefsSettings.

#include <cstdint>
#include <string_view>

namespace game {

template <typename T>
struct SaveKey {
    std::string_view name;
    T defaultValue;
};

struct SaveKeys {
    // Save-data store.
    static constexpr std::string_view kLanguage = "Language";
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

    // Preferences store, outside the kit settings: 1 means interstitials and house ads are off.
    static constexpr SaveKey<int> kRemoveAds{"remove_ads", 0};
};

}  // namespace game
