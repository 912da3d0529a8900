/*
 * Maps each switch to its place in one of two stores and keeps no volume itself, so each read
 * gives what is stored now. Set writes and Volume reads the same key for a switch, and IsOn is
 * derived from Volume, so the three agree. The three real volumes pass through Checked on the way
 * out; vibration is an integer and needs no range check.
 */
#include "game/ui/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "game/core/SaveKeys.h"
#include "kit/PrefsSettings.h"
#include "platform/PreferencesStore.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "SoundSettings";

}  // namespace

std::string_view SoundSettings::Name(SoundSwitch which) {
    switch (which) {
        case SoundSwitch::Music:
            return "music";
        case SoundSwitch::Effects:
            return "effects";
        case SoundSwitch::Voices:
            return "voices";
        case SoundSwitch::Vibration:
            return "vibration";
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

std::optional<SoundSwitch> SoundSettings::Named(std::string_view name) {
    // Searching through Name keeps the spelling in one place; the match is exact, so case counts.
    for (SoundSwitch which : kSwitches) {
        if (Name(which) == name) {
            return which;
        }
    }
    return std::nullopt;
}

SoundSettings::SoundSettings(platform::PreferencesStore& preferences, kit::PrefsSettings& settings)
    : preferences_(&preferences), settings_(&settings) {}

bool SoundSettings::IsOn(SoundSwitch which) const {
    return Volume(which) > 0.0f;
}

// Only the ends are written: a stored 0.4 counts as on, and turning it off and on again leaves 1,
// not 0.4.
void SoundSettings::Set(SoundSwitch which, bool on) {
    const float volume = on ? 1.0f : 0.0f;
    switch (which) {
        case SoundSwitch::Music:
            preferences_->Save(SaveKeys::kMusicVolume, volume);
            break;
        case SoundSwitch::Effects:
            settings_->SetFloat(kit::PrefsSettings::Key::Volume, volume);
            break;
        case SoundSwitch::Voices:
            preferences_->Save(SaveKeys::kVoicesVolume, volume);
            break;
        case SoundSwitch::Vibration:
            settings_->SetInt(kit::PrefsSettings::Key::Vibration, on ? 1 : 0);
            break;
    }
}

float SoundSettings::Volume(SoundSwitch which) const {
    switch (which) {
        case SoundSwitch::Music:
            return Checked(which, preferences_->Load(SaveKeys::kMusicVolume));
        case SoundSwitch::Effects:
            return Checked(which, settings_->GetFloat(kit::PrefsSettings::Key::Volume));
        case SoundSwitch::Voices:
            return Checked(which, preferences_->Load(SaveKeys::kVoicesVolume));
        case SoundSwitch::Vibration:
            return settings_->GetInt(kit::PrefsSettings::Key::Vibration) != 0 ? 1.0f : 0.0f;
    }
    return 1.0f;
}

float SoundSettings::Checked(SoundSwitch which, float stored) const {
    // NaN fails both comparisons, so it falls through to the repair below.
    if (stored >= 0.0f && stored <= 1.0f) {
        return stored;
    }
    // NaN is tested first because clamp would hand it back unchanged. Otherwise 1.7 becomes 1 and
    // -0.2 becomes 0, which reads as off. The store is not rewritten.
    const float volume = std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
    // One flag serves all the volumes, so after the first report another damaged volume is
    // repaired silently.
    if (!reportedDamage_) {
        reportedDamage_ = true;
        engine::Log::Warning(kLogSource,
                             "the stored " + std::string(Name(which)) + " volume " + std::to_string(stored) +
                                 " is not one from 0 to 1: " + std::to_string(volume) + " is used");
    }
    return volume;
}

}  // namespace game
