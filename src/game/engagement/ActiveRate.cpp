/*
 * Keeps the rating and follow flags in the save data and opens the two popups. The static
 * functions work through `instance`, so callers need no reference to the object. ActivatePop()
 * switches on the canvas and the popup, fires the animation and hands over to the popup's
 * RateHelper. StartCheck() ties this object's own active state to the saved rated flag.
 */
#include "game/engagement/ActiveRate.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/engagement/RateHelper.h"

namespace game {

namespace {

constexpr const char* kLogSource = "ActiveRate";

}  // namespace

bool ActiveRate::IsRated() {
    return GameController::Services().saveData.Load(SaveKeys::kRated);
}

void ActiveRate::SetIsRated(bool rated) {
    GameController::Services().saveData.Save(SaveKeys::kRated, rated);
}

bool ActiveRate::IsFollowedInsta() {
    return GameController::Services().saveData.Load(SaveKeys::kInsta);
}

void ActiveRate::SetIsFollowedInsta(bool followed) {
    GameController::Services().saveData.Save(SaveKeys::kInsta, followed);
}

void ActiveRate::ActivatePop() {
    ActiveRate* trigger = instance;
    if (trigger == nullptr || IsRated()) {
        return;
    }
    if (trigger->RatePopup == nullptr) {
        engine::Log::Error(kLogSource, "the scene has no rating popup");
        return;
    }
    // The popup can be asked for before Start() has run, so the lookup is repeated here. The type
    // is written game::RateHelper because the member of the same name hides it.
    if (trigger->RateHelper == nullptr) {
        trigger->RateHelper = trigger->RatePopup->GetComponent<game::RateHelper>();
    }
    if (trigger->RateCanvas != nullptr) {
        trigger->RateCanvas->SetActive(true);
    }
    // Comes before ShowRatePop(), which starts a routine on the popup's component.
    trigger->RatePopup->SetActive(true);
    if (trigger->RateAnimator != nullptr) {
        trigger->RateAnimator->SetTrigger("Show");
    }
    if (trigger->RateHelper != nullptr) {
        trigger->RateHelper->ShowRatePop();
    }
}

// Opens whatever the follow flag says; the caller decides whether to ask.
void ActiveRate::ActivateInstaPop() {
    if (instance != nullptr && instance->InstaPopup != nullptr) {
        instance->InstaPopup->SetActive(true);
    }
}

void ActiveRate::StartCheck() {
    gameObject().SetActive(!IsRated());
}

void ActiveRate::Start() {
    if (RatePopup != nullptr) {
        RateHelper = RatePopup->GetComponent<game::RateHelper>();
    }
    StartCheck();
}

void ActiveRate::OnApplicationPause(bool paused) {
    if (!paused) {
        StartCheck();
    }
}

}  // namespace game
