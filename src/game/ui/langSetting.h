#pragma once
// The language popup. Picking the other language stores it and reloads the "Game" scene after
// the current frame, so every label and voice comes back in that language; picking the language
// already in use keeps the scene and, on a first launch, greets the player instead. Either way
// the reminders are scheduled again in the chosen language and the popup is marked as answered
// ("LangSetting"), so start-up no longer opens it by itself.

#include "engine/Component.h"
#include "platform/LanguageType.h"

namespace game {

class langSetting : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";

    // Buttons.
    void onFaClick();
    void onEnClick();

    void OnSetLang(platform::LanguageType lt);
};

}  // namespace game
