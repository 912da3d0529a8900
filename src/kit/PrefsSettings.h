#pragma once
// The kit's typed settings: a fixed set of keys, loaded once from the preferences store when the
// game starts, read from memory, and written through to the store at every change under
// "settings_" followed by the key's name (the coin balance lives under "settings_CoinsCountID").
//
// A key that the store does not hold yet reads its initial value from the kit settings asset
// (assets/config/kit_settings.json); initial values are not written to the store. `Volume` is a
// float; every other key is an integer. Reading or writing a key through the other type converts.

#include "platform/PreferencesStore.h"

#include <array>
#include <string>
#include <string_view>

namespace kit {

class PrefsSettings {
public:
    // The numbers are part of the kit: never renumber.
    enum class Key {
        Vibration = 0,
        Volume = 1,
        CurrentLevelID = 2,
        ActualLevelID = 3,
        CarSkinID = 4,
        EnvironmentSkinID = 5,
        CoinsCountID = 6,
        KeysCountID = 7,
        LastKeyPickedLevelID = 8,
    };
    static constexpr int kKeyCount = 9;
    static constexpr std::string_view kStorePrefix = "settings_";
    // The largest initial value of an integer key the asset may set (a starting balance, a level
    // number); none may be negative.
    static constexpr int kMaxInitialInt = 1'000'000;

    // One value per key, in key order. A double holds every 32-bit integer and float exactly.
    using Values = std::array<double, kKeyCount>;

    // The values used when the asset cannot be read: level numbers and skins 0, 100 coins,
    // sound and vibration on.
    static Values BuiltInInitialValues();
    // The asset's values; a missing or corrupt asset, or a member of the wrong type or out of
    // range, is logged and answered with the built-in value.
    static Values LoadInitialValues(const std::string& assetPath);

    static std::string_view Name(Key key);
    static bool IsFloat(Key key);
    // "settings_" + Name(key).
    static std::string StoreName(Key key);

    // Loads every key from `store`, which must outlive the settings.
    PrefsSettings(platform::PreferencesStore& store, const Values& initialValues);

    int GetInt(Key key) const;
    float GetFloat(Key key) const;
    void SetInt(Key key, int value);
    void SetFloat(Key key, float value);

private:
    void Store(Key key);

    platform::PreferencesStore& store_;
    Values values_{};
};

}  // namespace kit
