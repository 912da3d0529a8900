/*
 * Handles the close button of the welcome character in two stages: the click acts at once, and the
 * routine it starts enables a touch handler after the wait. That routine runs on this component,
 * not on the character that has just been switched off.
 */
#include "game/level/TutorialHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameController.h"
#include "game/level/UITouchHandler.h"

namespace game {

void TutorialHandler::onClickCloseTutorial() {
    GameController::SetFirstLunch(false);
    if (TutorialCharacter != nullptr) {
        TutorialCharacter->SetActive(false);
    }
    StartRoutine(goAhead());
}

engine::Routine TutorialHandler::goAhead() {
    co_await engine::WaitSeconds(kGoAheadDelay);
    UITouchHandler* touch = gameObject().GetComponent<UITouchHandler>();
    if (touch == nullptr) {
        engine::Log::Warning("TutorialHandler", "no touch handler on '" + gameObject().name() +
                                                    "': enabling the scene's touch handler instead");
        // The fallback may be null as well, hence the second test below.
        touch = UITouchHandler::instance;
    }
    if (touch != nullptr) {
        // The component itself, not the class-wide input flag of the same name.
        touch->engine::Component::SetEnabled(true);
    }
}

}  // namespace game
