#pragma once
// The HUD: the canvas that stays on screen during play. It holds the scene's level label, coin
// counter, replay, skip and free-coins buttons, the extra-limit button, the gift, coins-added and
// no-connection popups, the shop hint and the developer level panel; its handlers are what those
// buttons call, and other parts of the game show and hide its pieces through `instance`.
//
// Its only state is `SkippedByVideo`: set by the skip button, read and cleared by the level
// finish, which then pays 1 coin. A level won by driving its cars out clears it first, so a skip
// whose video never came costs that win nothing.
//
// The replay and skip buttons slide in and out horizontally (replay off to the right, skip off
// to the left) in half a second; a new slide replaces one still running. After a skip tap the
// skip button refuses taps for 2 seconds, so one tap asks for one video. The safe-area panel
// moves below the screen's covered top at the first frame (the scene sets it after creation).

#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "engine/TweenHandle.h"
#include "kit/UICanvasAbstract.h"
#include "kit/UIController.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class MirelText;

class GameUIController : public engine::SingleInstance<GameUIController, kit::UICanvasAbstract> {
public:
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kSkipDebounce = 2.0f;
    static inline const engine::Vector2 kShownPosition{0.0f, 515.0f};
    static inline const engine::Vector2 kReplayHiddenPosition{200.0f, 515.0f};
    static inline const engine::Vector2 kSkipHiddenPosition{-200.0f, 515.0f};

    static inline GameUIController*& instance = singleInstance_;

    // The HUD stays on screen: the canvas base's show and hide do nothing here.
    void Show() override {}
    void Hide() override {}

    // Scene references.
    engine::RectTransform* safeAreaPanel = nullptr;
    engine::GameObject* EnvTuto = nullptr;
    engine::GameObject* GiftPopup = nullptr;
    engine::GameObject* NoInternet = nullptr;
    engine::GameObject* AddedCoin = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Button* FreeCoinBtn = nullptr;  // its object carries the Animator with "Show"/"Hide"
    engine::GameObject* ExtraLimitButton = nullptr;
    MirelText* levelText = nullptr;
    MirelText* coinsAmountText = nullptr;
    engine::RectTransform* devPanel = nullptr;
    bool SkippedByVideo = false;

    // [Buttons]
    void ReplayButton();
    void SkipButton();
    void WatchVideo();
    void ShopButton();
    void TutButton();
    void GiftButton();
    void CloseGift();
    void closeRewardPopUp();
    // Developer level navigation: nothing while a win is on screen.
    void FirstLevelButton();
    void NextLevelButton();
    void Next10Level();
    void PreviousLevel();
    void Previous10Level();
    void HideButton();

    // [For the rest of the game]
    // `level` is the 0-based level number; the label shows it plus one.
    void SetLevelText(int level);
    void SetCoinsAmount(int coinsAmount);
    void SetReplayButtonVisibility(bool isShown);
    void SetSkipButtonVisibility(bool isShown);
    void setVisibilityExtraLimitButton(bool Visible);

    // The label text for a level number in a language ("Level 1", "مرحله 1").
    static std::string LevelLabel(int level, bool persian);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine DisableButton(float seconds);
    engine::TweenHandle Slide(engine::Button* button, const engine::Vector2& to);
    void PlayButtonSound();

    engine::TweenHandle replaySlide_;
    engine::TweenHandle skipSlide_;
};

// The kit's UIController reaches the HUD through these hooks (the scene adds them to the
// runtime's services): the buttons' slides and the level label on `GameUIController::instance`,
// and the banner loader before the label at every level start. Without a HUD they do nothing.
class GameUIControllerHooks : public kit::UIControllerHooks {
public:
    void SetReplayButtonVisibility(bool isShown) override;
    void SetSkipButtonVisibility(bool isShown) override;
    void LoadBanner() override;
    void SetLevelText(int level) override;
};

}  // namespace game
