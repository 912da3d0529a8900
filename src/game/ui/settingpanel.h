#pragma once
// The settings drawer: opens and closes on the settings button.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class settingpanel : public engine::Component {
public:
    // Scene reference: the drawer, animated with "Show" and "Hide".
    engine::GameObject* settingItem = nullptr;
    bool isShow = false;

    void SettingButtonClick();
};

}  // namespace game
