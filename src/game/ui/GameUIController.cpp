/*
 * Button handlers pass taps on to the level controllers, the rewarded-video manager or the store,
 * while the setters write the labels and move the buttons. Scene references are checked before
 * use, so a HUD lacking a piece skips that step; a missing video manager or store is logged as an
 * error. The replay and skip setters each keep a tween handle, so a new slide can kill the one
 * before it. The hooks at the end forward the kit's calls to whichever instance exists at that
 * moment.
 */
#include "game/ui/GameUIController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppodealBanner.h"
#include "game/ads/AppodealRewarded.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/MirelText.h"
#include "kit/GameAudioController.h"
#include "kit/StoreUIController.h"

namespace game {

namespace {

constexpr const char* kSource = "GameUIController";

// Accepts null, so the popup handlers can pass scene references that were left unset.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// The type tells the manager what the video was asked for: Skip from the skip button, ads from the
// free-coins button.
void RequestVideo(RewardType type) {
    if (AppodealRewarded::instance == nullptr) {
        engine::Log::Error(kSource, "no rewarded-video manager in the scene");
        return;
    }
    AppodealRewarded::instance->ShowRewardedVideo(type);
}

void OpenStore() {
    if (kit::StoreUIController::instance == nullptr) {
        engine::Log::Error(kSource, "no store screen in the scene");
        return;
    }
    kit::StoreUIController::instance->OpenStore();
}

}  // namespace

// [SECTION] Buttons

void GameUIController::ReplayButton() {
    // A refused tap does nothing at all: no reload, no slide and no sound.
    if (!UITouchHandler::CanReplay()) {
        return;
    }
    GameController::ReplayLevel();
    SetReplayButtonVisibility(false);
    PlayButtonSound();
}

void GameUIController::SkipButton() {
    PlayButtonSound();
    // Set before the request goes out, so whatever the request leads to already finds the flag
    // set.
    SkippedByVideo = true;
    RequestVideo(RewardType::Skip);
    if (skipButton != nullptr) {
        skipButton->SetInteractable(false);
    }
    // The routine turns the button back on after the wait; until then it stays uninteractable.
    StartRoutine(DisableButton(kSkipDebounce));
}

void GameUIController::WatchVideo() {
    RequestVideo(RewardType::ads);
    if (FreeCoinBtn != nullptr) {
        FreeCoinBtn->gameObject().SetActive(false);
    }
}

void GameUIController::ShopButton() {
    PlayButtonSound();
    OpenStore();
}

void GameUIController::TutButton() {
    PlayButtonSound();
    OpenStore();
    SetActive(EnvTuto, false);
}

void GameUIController::GiftButton() {
    SetActive(GiftPopup, true);
}

void GameUIController::CloseGift() {
    SetActive(GiftPopup, false);
}

void GameUIController::closeRewardPopUp() {
    SetActive(AddedCoin, false);
}

void GameUIController::FirstLevelButton() {
    if (!GameController::WinStage()) {
        GameController::FirstLevelDev();
    }
}

// Forward steps destroy the current level here before asking the controller for another; the
// backward ones only call the controller.
void GameUIController::NextLevelButton() {
    if (!GameController::WinStage()) {
        LevelController::DestroyLevel();
        GameController::NextLevel(false);
    }
}

void GameUIController::Next10Level() {
    if (!GameController::WinStage()) {
        LevelController::DestroyLevel();
        GameController::Next10Level(false);
    }
}

void GameUIController::PreviousLevel() {
    if (!GameController::WinStage()) {
        GameController::PrevLevelDev();
    }
}

void GameUIController::Previous10Level() {
    if (!GameController::WinStage()) {
        GameController::Prev10LevelDev();
    }
}

void GameUIController::HideButton() {
    if (devPanel != nullptr) {
        devPanel->gameObject().SetActive(false);
    }
}

// [SECTION] For the rest of the game

void GameUIController::SetLevelText(int level) {
    if (levelText == nullptr) {
        return;
    }
    // The label's own language picks the wording, so the text and the label's handling of it
    // agree.
    levelText->SetText(LevelLabel(level, levelText->language() == platform::LanguageType::Persian));
}

void GameUIController::SetCoinsAmount(int coinsAmount) {
    if (coinsAmountText != nullptr) {
        coinsAmountText->SetText(std::to_string(coinsAmount));
    }
}

void GameUIController::SetReplayButtonVisibility(bool isShown) {
    // Killed first, because two running slides would both write the same anchored position. The
    // new one starts from wherever the old one left the button.
    replaySlide_.Kill();
    replaySlide_ = Slide(replayButton, isShown ? kShownPosition : kReplayHiddenPosition);
}

void GameUIController::SetSkipButtonVisibility(bool isShown) {
    // The free-coins button shows and hides together with the skip button, but through its
    // animator's triggers instead of a slide. Without an animator only the skip button moves.
    if (FreeCoinBtn != nullptr) {
        if (auto* animator = FreeCoinBtn->gameObject().GetComponent<engine::Animator>();
            animator != nullptr) {
            animator->SetTrigger(isShown ? "Show" : "Hide");
        }
    }
    skipSlide_.Kill();
    skipSlide_ = Slide(skipButton, isShown ? kShownPosition : kSkipHiddenPosition);
}

void GameUIController::setVisibilityExtraLimitButton(bool Visible) {
    SetActive(ExtraLimitButton, Visible);
}

// Levels count from 0 inside the game and from 1 on screen: level 0 gives "Level 1", level 9
// "Level 10".
std::string GameUIController::LevelLabel(int level, bool persian) {
    return (persian ? "مرحله " : "Level ") + std::to_string(level + 1);
}

void GameUIController::Awake() {
    UICanvasAbstract::Awake();
}

void GameUIController::Start() {
    if (safeAreaPanel != nullptr) {
        // Anchored y grows upwards, so the offset is negated to move the panel down: an offset of
        // 40 puts it at y = -40.
        safeAreaPanel->SetAnchoredPosition({0.0f, -SafeAreaTopOffset()});
    }
}

engine::Routine GameUIController::DisableButton(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Checked again after the wait, as the reference is read anew when the routine resumes.
    if (skipButton != nullptr) {
        skipButton->SetInteractable(true);
    }
}

// Moves the button from its present position to `to`, easing out. Without a button or a rect it
// returns an empty handle, which the callers store like any other. The setter captures the bare
// rect pointer, so the rect has to outlive the slide.
engine::TweenHandle GameUIController::Slide(engine::Button* button, const engine::Vector2& to) {
    engine::RectTransform* rect =
        button != nullptr ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return {};
    }
    return runtime()
        .tweens()
        .Value(rect->anchoredPosition(), to, kSlideDuration,
               [rect](const engine::Vector2& position) { rect->SetAnchoredPosition(position); })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(rect->gameObject());
}

void GameUIController::PlayButtonSound() {
    if (kit::GameAudioController* audio = kit::GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayButton();
    }
}

// [SECTION] GameUIControllerHooks

void GameUIControllerHooks::SetReplayButtonVisibility(bool isShown) {
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->SetReplayButtonVisibility(isShown);
    }
}

void GameUIControllerHooks::SetSkipButtonVisibility(bool isShown) {
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->SetSkipButtonVisibility(isShown);
    }
}

// Goes to the banner manager and not to the HUD, so it works without a HUD instance.
void GameUIControllerHooks::LoadBanner() {
    if (AppodealBanner::instance != nullptr) {
        AppodealBanner::instance->LoadBanner();
    }
}

void GameUIControllerHooks::SetLevelText(int level) {
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->SetLevelText(level);
    }
}

}  // namespace game
