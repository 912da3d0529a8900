/*
 * Each press sends one trigger to the animator, picked by isShow, and then flips that flag, so
 * isShow records what was last asked for and not what the animator is playing.
 */
#include "game/ui/settingpanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "game/core/GameController.h"
#include "kit/UICanvasAbstract.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "settingpanel";

}  // namespace

void settingpanel::SettingButtonClick() {
    if (settingItem == nullptr) {
        engine::Log::Error(kLogSource, "no drawer to open or close");
        return;
    }
    settingItem->SetTrigger(isShow ? kit::UICanvasAbstract::kHideTrigger
                                   : kit::UICanvasAbstract::kShowTrigger);
    isShow = !isShow;
    // Runs on closing presses too, since the flag is not tested here; nothing in this class turns
    // the two buttons back on.
    if (GameController::instance != nullptr && GameController::instance->IosBuild) {
        for (std::string_view name : {kLanguageButton, kExitButton}) {
            if (engine::Transform* child = settingItem->transform().Find(name); child != nullptr) {
                child->gameObject().SetActive(false);
            }
        }
    }
}

void settingpanel::Start() {
    isShow = false;
}

}  // namespace game
