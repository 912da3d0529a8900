#pragma once
// The player's four sound switches and the volumes behind them, over the stores: the music and
// the voices have volumes of their own in the preferences ("music_volume", "voices_volume"),
// the effects are the kit's `Volume` and vibration the kit's `Vibration`. A switch is on while
// its volume is above 0 (vibration: not 0); turning it on or off writes 1 or 0.
//
//     SoundSettings sound(services.preferences, services.settings);
//     sound.Set(SoundSwitch::Voices, false);
//     sound.Volume(SoundSwitch::Voices);  // 0: the voices are not played
//
// A stored volume outside 0..1 (a damaged store) reads as the nearest end, one that is not a
// number as full volume, the first-launch value; the first such read is logged.

#include <array>
#include <optional>
#include <string_view>

namespace kit {
class PrefsSettings;
}
namespace platform {
class PreferencesStore;
}

namespace game {

enum class SoundSwitch { Music, Effects, Voices, Vibration };

class SoundSettings {
public:
    static constexpr std::array<SoundSwitch, 4> kSwitches{SoundSwitch::Music, SoundSwitch::Effects,
                                                          SoundSwitch::Voices, SoundSwitch::Vibration};

    // "music", "effects", "voices", "vibration": the names of scripts and the state line.
    static std::string_view Name(SoundSwitch which);
    static std::optional<SoundSwitch> Named(std::string_view name);

    // Both must outlive the settings.
    SoundSettings(platform::PreferencesStore& preferences, kit::PrefsSettings& settings);

    bool IsOn(SoundSwitch which) const;
    void Set(SoundSwitch which, bool on);
    // 0..1; vibration has no volume of its own: 1 while on.
    float Volume(SoundSwitch which) const;

private:
    float Checked(SoundSwitch which, float stored) const;

    platform::PreferencesStore* preferences_;
    kit::PrefsSettings* settings_;
    mutable bool reportedDamage_ = false;
};

}  // namespace game
