// The in-game HUD: its labels, the replay and skip buttons and the developer panel's guard.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/hud/HudFixture.h"
#include "kit/UIController.h"

namespace game {
namespace {

using platform::LanguageType;

// The positions and sound counts read here change only as the cases advance the runtime, so each
// check after a slide or a sound first lets time pass.
class HudTest : public testing::HudFixture {
protected:
    static engine::Vector2 PositionOf(const engine::Button* button) {
        return button->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    int ButtonSounds() const { return PlaysOf("effect.button"); }
};

TEST_F(HudTest, TheLevelLabelShowsTheNumberPlusOneAfterTheLanguagesPrefix) {
    struct Case {
        LanguageType language;
        int level;
        const char* label;
    };
    const Case cases[] = {
        {LanguageType::English, 0, "Level 1"},
        {LanguageType::Persian, 0, "مرحله 1"},
        {LanguageType::English, 41, "Level 42"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        hud->SetLevelText(c.level);
        EXPECT_EQ(hud->levelText->storedText(), c.label);
    }
    SetLanguage(LanguageType::English);
    // The kit counts levels from zero as well: announcing 6 shows 7, with the English prefix set
    // just above.
    kit::UIController::SetLevel(6);
    EXPECT_EQ(hud->levelText->storedText(), "Level 7") << "the kit's level announcement reaches the label";
    hud->SetCoinsAmount(1250);
    EXPECT_EQ(hud->coinsAmountText->storedText(), "1250");
}

TEST_F(HudTest, ReplayActsOnlyWhenTheLevelAllowsIt) {
    Play(kit::Level({4, 6}, {}, {}));
    hud->SetReplayButtonVisibility(true);
    // 0.6 s outlasts the half-second slide, so the position can be compared exactly instead of
    // within a tolerance.
    runtime_.advance(0.6);
    ASSERT_EQ(PositionOf(hud->replayButton), GameUIController::kShownPosition);

    // The button is already in its shown place, so any slide or sound from the refused press would
    // show up in the next two checks.
    UITouchHandler::SetCanReplay(false);
    hud->ReplayButton();
    runtime_.advance(0.6);
    EXPECT_EQ(ButtonSounds(), 0) << "not even the button sound";
    EXPECT_EQ(PositionOf(hud->replayButton), GameUIController::kShownPosition);

    UITouchHandler::SetCanReplay(true);
    hud->ReplayButton();
    EXPECT_TRUE(LevelController::instance->PreLoseShowed) << "the level's replay has started";
    runtime_.advance(0.6);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(PositionOf(hud->replayButton), GameUIController::kReplayHiddenPosition);
}

TEST_F(HudTest, TheButtonsSlideInHalfASecondAndTheLatestSlideWins) {
    hud->SetSkipButtonVisibility(true);  // the scene opens with it hidden; a level in play shows it
    runtime_.advance(0.6);
    hud->SetSkipButtonVisibility(false);
    EXPECT_EQ(hud->FreeCoinBtn->gameObject().GetComponent<engine::Animator>()->currentState(), "Hide");
    // Half of the 0.5 s slide: the ease gives 1 - (1 - 0.5)² = 0.75 of the way.
    runtime_.advance(0.25);
    // Quadratic ease-out: three quarters of the way at half time.
    EXPECT_NEAR(PositionOf(hud->skipButton).x, -150.0f, 2.0f);
    // The hiding slide still has 0.25 s to run here. If it were left running beside the new one,
    // it could pull the button away from the shown position.
    hud->SetSkipButtonVisibility(true);
    runtime_.advance(0.6);
    EXPECT_EQ(PositionOf(hud->skipButton), GameUIController::kShownPosition);
    EXPECT_EQ(hud->FreeCoinBtn->gameObject().GetComponent<engine::Animator>()->currentState(), "Show");

    hud->SetReplayButtonVisibility(false);
    runtime_.advance(0.6);
    EXPECT_EQ(PositionOf(hud->replayButton), GameUIController::kReplayHiddenPosition);
}

TEST_F(HudTest, TwoSkipTapsWithinTwoSecondsMakeOneRequest) {
    hud->skipButton->Press();
    runtime_.advance(1.0);
    hud->skipButton->Press();
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_TRUE(hud->SkippedByVideo);
    EXPECT_FALSE(hud->skipButton->interactable());
    // This is 2.1 s after the first tap but only 1.1 s after the second, so the button coming back
    // also proves that the ignored tap did not restart the wait.
    runtime_.advance(1.1);
    EXPECT_TRUE(hud->skipButton->interactable());
    hud->skipButton->Press();
    EXPECT_EQ(ButtonSounds(), 2);
}

TEST_F(HudTest, TheDeveloperButtonsDoNothingWhileAWinIsOnScreen) {
    Play(kit::Level({4, 6}, {}, {}));
    GameController::FinishLevel();
    ASSERT_TRUE(GameController::WinStage());
    // Read after the win, so a level change made by the win itself is not mistaken for one made by
    // a developer button.
    const int actual = GameController::ActualLevelId();
    hud->FirstLevelButton();
    hud->PreviousLevel();
    hud->Previous10Level();
    hud->NextLevelButton();
    hud->Next10Level();
    EXPECT_EQ(GameController::ActualLevelId(), actual);
    EXPECT_EQ(GameController::CurrentLevelId(), actual);
    EXPECT_TRUE(GameController::WinStage());
}

}  // namespace
}  // namespace game
