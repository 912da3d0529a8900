#pragma once
// The rating popup: a question, a row of five stars the player sets by touching a star or by
// sliding a finger across the row, a face and a comment for the number of stars, and a Yes button
// that shows once a star is set. Yes marks the game rated for good (ActiveRate) and, with four or
// five stars, opens the game's page in the store the build targets (IabHelper's market) through
// the device's store apps (platform::StoreLauncher). Closing it leaves the game unrated.
//
// The scene binds the star row's pointer triggers to the touch handlers: a press or release on
// the row calls onTouchDown / onTouchUp, a press on star N also onTouchDownStarN, and the pointer
// entering star N while held onTouchEnterStarN.
//
// Once closed, the popup takes no more answers while its close animation plays: a second press
// of Yes or of the close button in that time does nothing (and opens no second store page).
//
// Each showing starts with an empty row: stars chosen before a "later" are not offered again, so
// the Yes button, hidden at every showing, always follows a choice made in this showing.
//
// ExitMode and DirectExit live for the run (a language reload keeps them): the back key sets
// ExitMode before it opens the popup, and the popup shown in exit mode arms DirectExit, which
// lets the back key quit at once once the game is rated.

#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "game/ads/IabHelper.h"

#include <array>
#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class MirelText;

class RateHelper : public engine::SingleInstance<RateHelper> {
public:
    static constexpr int kStars = 5;
    // Stars from which Yes also opens the store page.
    static constexpr int kStarsForTheStore = 4;
    // The close animation's length: the popup's object is hidden once it has played.
    static constexpr float kCloseSeconds = 0.25f;

    static inline RateHelper*& Instance = singleInstance_;
    static bool DirectExit;
    static bool ExitMode;

    // Scene settings.
    engine::GameObject* YesButton = nullptr;
    engine::GameObject* Emoji1 = nullptr;
    engine::GameObject* Emoji2 = nullptr;
    engine::GameObject* Emoji3 = nullptr;
    engine::GameObject* Emoji4 = nullptr;
    engine::GameObject* Emoji5 = nullptr;
    engine::GameObject* Comment = nullptr;          // carries a MirelText
    std::array<std::string, kStars> listOfComment;  // for one to five stars, bilingual
    MirelText* RatingDesc = nullptr;
    engine::Animator* CloseAnimator = nullptr;
    engine::Animator* animator = nullptr;  // the star row: "Star0" .. "Star5"
    std::string AnimatorTrigger = "Hide";
    std::string ShowTrigger = "Show";

    bool IsTouchDown = false;
    int starCount = 0;

    // The store the build targets; null when the scene has no IabHelper.
    static const IabHelper::MarketType* RateMarket();

    void ShowRatePop();
    void onTouchDown();
    void onTouchUp();
    // A press on star `star` (1 to 5); the face follows at the release.
    void onTouchDownStar(int star);
    // The pointer came onto star `star` (1 to 5): counts only while it is held.
    void onTouchEnterStar(int star);
    void onTouchDownStar1() { onTouchDownStar(1); }
    void onTouchDownStar2() { onTouchDownStar(2); }
    void onTouchDownStar3() { onTouchDownStar(3); }
    void onTouchDownStar4() { onTouchDownStar(4); }
    void onTouchDownStar5() { onTouchDownStar(5); }
    void onTouchEnterStar1() { onTouchEnterStar(1); }
    void onTouchEnterStar2() { onTouchEnterStar(2); }
    void onTouchEnterStar3() { onTouchEnterStar(3); }
    void onTouchEnterStar4() { onTouchEnterStar(4); }
    void onTouchEnterStar5() { onTouchEnterStar(5); }
    void SetEmoji();
    void ShowEmojiAndComment(int starNum);
    void onYesButtonClick();
    // Opens the game's page in the build's store; nothing for a build of any other store.
    void Rate();
    void onClose() { ClosePop(); }
    // The amount has no effect.
    void GiftPlayer(int /*amount*/) { ClosePop(); }
    // Opens the configuration's follow link in the browser; no reward.
    void FollowIns();
    void ClosePop();

private:
    engine::Routine ShowRatePopRoutine();
    engine::Routine HideAfterClose();
    std::array<engine::GameObject*, kStars> Emojis() const {
        return {Emoji1, Emoji2, Emoji3, Emoji4, Emoji5};
    }
    void LightStars(int stars);

    // The showing or the hide after closing, whichever came last.
    engine::RoutineSlot popup_;
    bool closing_ = false;
};

}  // namespace game
