#pragma once
// The settings drawer under the HUD's settings button: each press of the button opens or closes
// it by its animator's "Show" and "Hide" triggers. The drawer holds the language and exit
// buttons, whose handlers the scene binds; an iOS build has neither (no language choice, and an
// app there is never closed from inside), so opening the drawer hides them.
//
//     panel.settingItem = drawer.GetComponent<engine::Animator>();
//     panel.SettingButtonClick();  // open
//     panel.SettingButtonClick();  // closed again

#include <string_view>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace game {

class settingpanel : public engine::Component {
public:
    static constexpr std::string_view kLanguageButton = "LanguageButton";
    static constexpr std::string_view kExitButton = "ExitButton";

    // Scene reference: the drawer's animator; its object holds the drawer's buttons.
    engine::Animator* settingItem = nullptr;
    // The drawer is open.
    bool isShow = false;

    // The settings button.
    void SettingButtonClick();

protected:
    void Start() override;
};

}  // namespace game
