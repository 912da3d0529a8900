/*
 * Forwards the level flow's HUD calls to the UIControllerHooks service. Each call fetches the
 * hooks afresh through the current controller, so none are kept between scenes, and it does
 * nothing when it gets null.
 */
#include "kit/UIController.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "UIController";

}  // namespace

void UIController::SetReplayButtonVisibility(bool isShown) {
    if (UIControllerHooks* hooks = Hooks("SetReplayButtonVisibility")) {
        hooks->SetReplayButtonVisibility(isShown);
    }
}

void UIController::SetSkipButtonVisibility(bool isShown) {
    if (UIControllerHooks* hooks = Hooks("SetSkipButtonVisibility")) {
        hooks->SetSkipButtonVisibility(isShown);
    }
}

void UIController::SetLevel(int level) {
    if (UIControllerHooks* hooks = Hooks("SetLevel")) {
        hooks->LoadBanner();
        hooks->SetLevelText(level);
    }
}

// `call` serves just to name the caller in the warning. The instance is tested first because the
// services are reached through its runtime; a null result has already been logged, so callers skip
// their work silently.
UIControllerHooks* UIController::Hooks(const char* call) {
    if (instance == nullptr) {
        engine::Log::Warning(kLogSource,
                             std::string(call) + ": no UIController in the scene; the HUD is not told");
        return nullptr;
    }
    UIControllerHooks* hooks = instance->runtime().services().Get<UIControllerHooks>();
    if (hooks == nullptr) {
        engine::Log::Warning(kLogSource, std::string(call) + ": no HUD hooks; the HUD is not told");
    }
    return hooks;
}

}  // namespace kit
