/*
 * Forwards the requests of the kit's environment to the game's own objects and static functions,
 * holding no state beyond the runtime reference. Requests that go through an instance pointer test
 * it first, so they do nothing while that object does not exist; the others call straight through.
 */
#include "game/level/EnvironmentHooksImpl.h"

#include "engine/GameObject.h"
#include "game/ads/AppodealRewarded.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LoseEvent.h"
#include "game/level/UITouchHandler.h"
#include "game/level/WinPayout.h"
#include "game/ui/EnvironmentStartPanel.h"
#include "game/ui/MirelText.h"
#include "game/ui/Sound.h"
#include "kit/EnvironmentController.h"

namespace game {

void EnvironmentHooksImpl::CreateStartPanel(kit::EnvironmentController& environment) {
    EnvironmentStartPanel::CreateObject(environment.scene(), environment.gameObject());
}

void EnvironmentHooksImpl::ShowTutorials() {
    if (LevelController::instance != nullptr) {
        LevelController::instance->showTut();
    }
}

void EnvironmentHooksImpl::SetTouchEnabled(bool enabled) {
    UITouchHandler::SetEnabled(enabled);
}

void EnvironmentHooksImpl::NextLevel() {
    GameController::NextLevel(true);
}

// The amount is not added to the balance here: it passes through WinPayout, so coins handed over
// in several calls are all counted in one place.
void EnvironmentHooksImpl::CollectCoins(int amount) {
    WinPayout::Credit(runtime_, amount);
}

void EnvironmentHooksImpl::ShowMultipliedCoinsVideo() {
    if (AppodealRewarded::instance != nullptr) {
        AppodealRewarded::instance->ShowRewardedVideo(RewardType::Coin2x);
    }
}

// The label is a MirelText but is returned as the engine's Text, so the kit can write to it
// without depending on a game type.
engine::Text& EnvironmentHooksImpl::AddLabel(engine::GameObject& object) {
    return object.AddComponent<MirelText>();
}

void EnvironmentHooksImpl::ShowPreLose(bool isTime) {
    if (LoseEvent::Instance != nullptr) {
        LoseEvent::Instance->showPreLose(isTime);
    }
}

void EnvironmentHooksImpl::HidePreLose() {
    if (LoseEvent::Instance != nullptr) {
        LoseEvent::Instance->hidePreLose();
    }
}

void EnvironmentHooksImpl::PlayLoseVoice() {
    if (Sound::instance != nullptr) {
        Sound::instance->PlayLoseVoice();
    }
}

}  // namespace game
