/*
 * Shows and hides the HUD's developer panel, either on request or once for each newly loaded HUD.
 * Both ways look the panel up afresh through the current HUD instance, so no panel pointer is kept
 * across a scene load.
 */
#include "app/DeveloperPanel.h"

#include "engine/FramePhase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tracked.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameUIController.h"

namespace app {

namespace {

engine::GameObject* Panel() {
    const game::GameUIController* hud = game::GameUIController::instance;
    return hud != nullptr && hud->devPanel != nullptr ? &hud->devPanel->gameObject() : nullptr;
}

}  // namespace

bool ToggleDeveloperPanel() {
    engine::GameObject* panel = Panel();
    if (panel == nullptr) {
        return false;
    }
    panel->SetActive(!panel->activeSelf());
    return true;
}

void OpenDeveloperPanelOnEveryLoad(engine::Runtime& runtime) {
    // The HUD of each load is a new component: open the panel once for each.
    runtime.AddSystem(engine::FramePhase::AfterUpdate, 0, "developer panel",
                      [openedFor = engine::Ref<game::GameUIController>()]() mutable {
                          game::GameUIController* hud = game::GameUIController::instance;
                          engine::GameObject* panel = Panel();
                          // Runs every frame but acts once per HUD. Without a panel nothing is
                          // recorded, so the next frame tries again.
                          if (panel != nullptr && openedFor.Get() != hud) {
                              panel->SetActive(true);
                              // Remembered so that a panel closed by hand is not opened again on
                              // the next frame.
                              openedFor = hud;
                          }
                      });
}

}  // namespace app
