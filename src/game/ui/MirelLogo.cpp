/*
 * Starts a timed routine that loads the game scene when its wait ends.
 */
#include "game/ui/MirelLogo.h"

#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace game {

void MirelLogo::Start() {
    StartRoutine(Show());
}

void MirelLogo::EndShow() {
    // Later calls return here, so the scene is requested once.
    if (ended_) {
        return;
    }
    ended_ = true;
    runtime().scenes().LoadScene(kGameScene);
}

engine::Routine MirelLogo::Show() {
    co_await engine::WaitSeconds(kShowSeconds);
    EndShow();
}

}  // namespace game
