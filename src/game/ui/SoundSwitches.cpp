/*
 * Turns a press into a stored choice and then into what the player sees and hears. The four
 * handlers go through Toggle to Set, which writes the setting, redraws the switch from it and
 * gives the feedback. Start draws all the switches from the stored state.
 */
#include "game/ui/SoundSwitches.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "game/ui/Sound.h"
#include "kit/GameAudioController.h"
#include "kit/Vibration.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "SoundSwitches";

// The enum's value is the position in `switches`, so the enum, kSwitches and the scene's array
// must keep the same order.
std::size_t IndexOf(SoundSwitch which) {
    return static_cast<std::size_t>(which);
}

}  // namespace

void SoundSwitches::onMusicClick() {
    Toggle(SoundSwitch::Music);
}

void SoundSwitches::onEffectsClick() {
    Toggle(SoundSwitch::Effects);
}

void SoundSwitches::onVoicesClick() {
    Toggle(SoundSwitch::Voices);
}

void SoundSwitches::onVibrationClick() {
    Toggle(SoundSwitch::Vibration);
}

void SoundSwitches::Set(SoundSwitch which, bool on) {
    if (!soundSettings) {
        engine::Log::Error(kLogSource, "no settings to keep the " + std::string(SoundSettings::Name(which)) +
                                           " switch in; it stays as it is");
        return;
    }
    soundSettings->Set(which, on);
    // Show reads the state back from the settings, so it has to follow the write.
    Show(which);
    if (which == SoundSwitch::Music && Sound::instance != nullptr) {
        Sound::instance->ApplyMusicVolume();
    }
    if (which == SoundSwitch::Vibration && on) {
        if (kit::Vibration* vibration = runtime().services().Get<kit::Vibration>(); vibration != nullptr) {
            vibration->Vibrate();
        }
    }
    // The click comes after the write, so a change to the effects is already stored when it is
    // asked for.
    if (kit::GameAudioController* audio = kit::GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayButton();
    }
}

bool SoundSwitches::IsOn(SoundSwitch which) const {
    // Without settings each switch reads as off, so a press asks for on and Set logs the error.
    return soundSettings && soundSettings->IsOn(which);
}

void SoundSwitches::Start() {
    for (SoundSwitch which : SoundSettings::kSwitches) {
        Show(which);
    }
}

void SoundSwitches::Toggle(SoundSwitch which) {
    Set(which, !IsOn(which));
}

void SoundSwitches::Show(SoundSwitch which) {
    const Switch& shown = switches[IndexOf(which)];
    const bool on = IsOn(which);
    if (shown.button != nullptr) {
        shown.button->SetColor(on ? onColor : offColor);
    }
    if (shown.offMark != nullptr) {
        shown.offMark->SetActive(!on);
    }
}

}  // namespace game
