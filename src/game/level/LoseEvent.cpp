/*
 * Shows the lose popup and carries out what its buttons lead to. The video buttons only request a
 * video by its RewardType; GetMoveLimit and GetTimeLimit apply the reward as separate calls. Both
 * grants and the replay change the counters held by LevelController and then hide the popup.
 * Without a level controller the popup still opens and closes, but no offer is made and no counter
 * changes.
 */
#include "game/level/LoseEvent.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/ads/AppodealRewarded.h"
#include "game/level/ExtraLimit.h"
#include "game/level/LevelController.h"
#include "game/level/Targetpanel.h"
#include "game/ui/MirelText.h"
#include "kit/Level.h"

namespace game {

namespace {

constexpr const char* kSource = "LoseEvent";

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

LevelController* Level() {
    if (LevelController::instance == nullptr) {
        engine::Log::Error(kSource, "no level controller in the scene");
    }
    return LevelController::instance;
}

// One panel shows either moves or seconds, whichever the caller has just changed.
void ShowCount(int count) {
    if (Targetpanel::Instance != nullptr) {
        Targetpanel::Instance->SetCount(count);
    }
}

void RequestVideo(RewardType type) {
    if (AppodealRewarded::instance == nullptr) {
        engine::Log::Error(kSource, "no rewarded-video manager in the scene");
        return;
    }
    AppodealRewarded::instance->ShowRewardedVideo(type);
}

}  // namespace

void LoseEvent::showPreLose(bool isTime) {
    SetActive(LoseObject, true);
    // Both offers are hidden before any early return, so one left over from an earlier lose can't
    // stay visible beside the replay button.
    SetActive(GetTime, false);
    SetActive(GetMove, false);
    LevelController* level = Level();
    if (level == nullptr || level->PreLoseShowed) {
        return;
    }
    engine::GameObject* offer = isTime ? GetTime : GetMove;
    if (offer == nullptr) {
        return;
    }
    offer->SetActive(true);
    MirelText* label = offer->GetComponentInChildren<MirelText>(true);
    // The offer is already active here, so a missing label costs only its text.
    if (label == nullptr) {
        engine::Log::Warning(kSource, "the offer '" + offer->name() + "' has no label");
        return;
    }
    const bool persian = label->language() == platform::LanguageType::Persian;
    // Not one more than the grant: an offer of 9 moves for a grant of 8 promises a move that
    // never comes.
    const int shown = isTime ? ExtraLimit::ExtraTimeAmount() : ExtraLimit::ExtraMovesAmount();
    const char* unit = isTime ? (persian ? " ثانیه" : " Secs") : (persian ? " حرکت" : " Moves");
    label->SetText(ExtraLimit::AmountText(shown) + unit);
}

void LoseEvent::hidePreLose() {
    SetActive(LoseObject, false);
}

void LoseEvent::onGetMoveClick() {
    RequestVideo(RewardType::GetMove);
}

void LoseEvent::onGetTimeClick() {
    RequestVideo(RewardType::GetTime);
}

void LoseEvent::GetMoveLimit() {
    if (LevelController* level = Level(); level != nullptr) {
        // Moves are added to what is left: 0 moves and a grant of 8 give 8.
        level->MoveCount += ExtraLimit::ExtraMovesAmount();
        ShowCount(level->MoveCount);
    }
    hidePreLose();
}

void LoseEvent::GetTimeLimit() {
    if (LevelController* level = Level(); level != nullptr) {
        level->timeStarted = false;
        level->TimeCount = ExtraLimit::ExtraTimeAmount();
        ShowCount(level->TimeCount);
    }
    hidePreLose();
}

void LoseEvent::onReplayClick() {
    LevelController* level = Level();
    // With no level to read limits from, the button just closes the popup.
    if (level == nullptr || LevelController::CurrentLevel == nullptr) {
        hidePreLose();
        return;
    }
    const kit::Level& current = *LevelController::CurrentLevel;
    // The level's own limits and counts are put back before the display and the replay are called,
    // so neither sees the used-up counts or an earlier video's extra.
    level->MoveLimit = current.MoveLimit;
    level->TimeLimit = current.TimerLimit;
    level->TimeCount = current.LimitTimeSecound;
    level->MoveCount = current.CountMoveLimit;
    level->timeStarted = false;
    LevelController::SetLimitDisplay();
    LevelController::ReplayLevel();
    hidePreLose();
}

}  // namespace game
