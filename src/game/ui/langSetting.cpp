#include "game/ui/langSetting.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/engagement/NotificationHelper.h"
#include "game/level/TutorialHandler.h"
#include "game/ui/Sound.h"

namespace game {

void langSetting::onFaClick() {
    OnSetLang(platform::LanguageType::Persian);
}

void langSetting::onEnClick() {
    OnSetLang(platform::LanguageType::English);
}

// The reload is asked for last: asked for inside a frame it waits for the frame's end anyway,
// and asked for outside one it would tear this popup down before the other steps ran.
void langSetting::OnSetLang(platform::LanguageType lt) {
    gameObject().SetActive(false);
    GameController* controller = GameController::instance;
    if (controller == nullptr) {
        engine::Log::Error("langSetting", "no game controller: the language stays as it is");
        return;
    }
    const bool reload = lt != controller->Language();
    if (reload) {
        controller->SetLanguage(lt);
    } else if (GameController::FirstLunch()) {
        if (TutorialHandler::instance != nullptr && TutorialHandler::instance->TutorialCharacter != nullptr) {
            TutorialHandler::instance->TutorialCharacter->SetActive(true);
        }
        if (Sound::instance != nullptr) {
            Sound::instance->PlayWelcomVoice();
        }
    }
    if (NotificationHelper::instance != nullptr) {
        NotificationHelper::instance->SetupNotifications();
    }
    GameController::SetLangSetting(true);
    if (reload) {
        runtime().scenes().LoadScene(kGameScene);
    }
}

}  // namespace game
