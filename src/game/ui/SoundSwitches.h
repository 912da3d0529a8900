#pragma once
// The settings drawer's four sound switches: music, effects, voices and vibration. A press turns
// its switch over; the choice is saved at once (game/ui/SoundSettings.h) and heard at once: the
// music is turned down or up where it loops, the effects and voices are read at each play, and
// the vibration at each buzz. A switch shows its state by its colour and, when off, a slash over
// its icon.
//
//     auto& switches = drawer.AddComponent<game::SoundSwitches>();
//     switches.soundSettings.emplace(services.preferences, services.settings);
//     switches.switches[0] = {musicButtonImage, musicSlash};  // in SoundSettings::kSwitches order
//
// Every press clicks as the game's buttons do, so turning the effects on is heard and turning
// them off is not; turning vibration on gives one short buzz.

#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/ui/SoundSettings.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class SoundSwitches : public engine::Component {
public:
    struct Switch {
        engine::Image* button = nullptr;        // coloured by the switch's state
        engine::GameObject* offMark = nullptr;  // shown while the switch is off
    };

    // Scene settings. Without `soundSettings` the switches do nothing (logged).
    std::optional<SoundSettings> soundSettings;
    std::array<Switch, SoundSettings::kSwitches.size()> switches{};
    engine::Color onColor{1.0f};
    engine::Color offColor{1.0f};

    // The buttons' handlers.
    void onMusicClick();
    void onEffectsClick();
    void onVoicesClick();
    void onVibrationClick();

    // What a press does, without the press: a script's `sound` command.
    void Set(SoundSwitch which, bool on);
    bool IsOn(SoundSwitch which) const;

protected:
    void Start() override;

private:
    void Toggle(SoundSwitch which);
    void Show(SoundSwitch which);
};

}  // namespace game
