// The first minutes of play on the real scene: the start panel sized to the level and switching
// input on, and the first level's two-step swipe tutorial.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/EnvironmentStartPanel.h"
#include "kit/MovableController.h"

namespace app {
namespace {

using testing::PlayedGame;

engine::Vector2 SizeOf(const engine::Component* piece) {
    return piece->gameObject().GetComponent<engine::RectTransform>()->sizeDelta();
}

// One grid cell is 100 canvas units; the title and the tap text follow the smaller side.
TEST(StartPanelPlay, SizedToTheLevel) {
    const struct {
        int level;
        engine::Vector2 canvas, title, tapText;
        int fontSize;
    } cases[] = {
        {0, {300, 400}, {240, 120}, {300, 60}, 22},  // 3 x 4
        {1, {400, 400}, {320, 160}, {400, 80}, 30},  // 4 x 4
        {2, {400, 500}, {320, 160}, {400, 80}, 30},  // 4 x 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayedGame game;
        game.ResumeAt(c.level);
        const auto* panel = game.scene().FindObjectOfType<game::EnvironmentStartPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->startCanvasRect->sizeDelta(), c.canvas);
        EXPECT_EQ(SizeOf(panel->titleImage), c.title);
        EXPECT_EQ(SizeOf(panel->tapToPlayText), c.tapText);
        EXPECT_EQ(panel->tapToPlayText->fontSize(), c.fontSize);
    }
}

// A returning player's start screen: input comes on when the title's half-second fade-in ends,
// not before, and the first tap then starts the level.
TEST(StartPanelPlay, InputComesOnWhenTheIntroFadeEnds) {
    PlayedGame game;
    game.ResumeAt(2);
    game.session().runtime().scenes().LoadScene(scene::kGameSceneName);
    game.Run("advance 0.45");
    EXPECT_FALSE(game::UITouchHandler::Enabled());
    const nlohmann::json early = game.Run("down 270 300\nup 270 300\nadvance 0.03\nstate");
    EXPECT_EQ(early["StartStage"], true);  // the tap before the fade ends is not taken
    game.Run("advance 0.1");
    EXPECT_TRUE(game::UITouchHandler::Enabled());
    EXPECT_EQ(game.Run("down 270 300\nup 270 300\nadvance 0.1\nstate")["StartStage"], false);
}

bool OnlyTouchable(int index) {
    for (int i = 0; i < game::LevelObjectsSpawner::MovablesCount(); ++i) {
        if (game::LevelObjectsSpawner::GetCar(i)->IsInteractable() != (i == index)) {
            return false;
        }
    }
    return true;
}

// Level 1 teaches two swipes: car 1 to the right, then car 0 up. Only the step's car takes a
// swipe, only in the step's direction, and the hand glides over the car that way.
TEST(TutorialPlay, FirstLevelTeachesTwoSwipes) {
    PlayedGame game;
    game.Run(std::string(testing::kFirstLaunchOpening) + testing::kFirstTap);
    ASSERT_TRUE(game::TutorialController::Active());
    EXPECT_EQ(game::TutorialController::CurrentStepId, 0);
    EXPECT_TRUE(OnlyTouchable(1));

    // The pointer appears at the car's left end and glides right.
    const engine::RectTransform& pointer =
        *game::TutorialController::PointerImage()->gameObject().GetComponent<engine::RectTransform>();
    // The 4-second loop began with the tutorial, a second after the tap: 0.2 s into the second
    // loop the pointer fades in at its start, 2.2 s in its glide is over.
    game.Run("advance 2.7");
    const float startX = pointer.anchoredPosition().x;
    game.Run("advance 2.0");
    EXPECT_GT(pointer.anchoredPosition().x, startX + 10.0f);

    // The other car, and the wrong way, move nothing.
    const nlohmann::json refused =
        game.Run("swipe-car 0 up\nadvance 0.5\nswipe-car 1 left\nadvance 1\nstate");
    EXPECT_EQ(refused["cars"]["inLot"], 2);
    EXPECT_EQ(game::TutorialController::CurrentStepId, 0);

    // The step's swipe: car 1 drives; the touchable car changes half a second later.
    game.Run("swipe-car 1 right");
    EXPECT_EQ(game::TutorialController::CurrentStepId, 1);
    EXPECT_FALSE(game::LevelObjectsSpawner::GetCar(0)->IsInteractable());
    game.Run("advance 0.6");
    EXPECT_TRUE(game::LevelObjectsSpawner::GetCar(0)->IsInteractable());

    // The last step ends the tutorial at once; the win follows.
    game.Run("swipe-car 0 up");
    EXPECT_FALSE(game::TutorialController::Active());
    EXPECT_EQ(game::TutorialController::CurrentStepId, -1);
    EXPECT_EQ(game.Run("advance 5\nstate")["WinStage"], true);
}

// A car skin bought in the store while the tutorial runs puts the level's cars back as new ones;
// the tutorial must go on with those: the step's car the only touchable one, and the taught
// swipes still winning the level.
TEST(TutorialPlay, CarSkinChosenDuringTheTutorialKeepsItPlayable) {
    PlayedGame game;
    game.Run(testing::kFirstLaunchOpening);
    // A `state` takes the start-up's lines (the offline downloads' errors) out of the log below.
    game.Run("state");
    game.session().settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, 300);
    game.Run(testing::kFirstTap);
    ASSERT_TRUE(game::TutorialController::Active());
    game.Run(
        "click ShopButton\nadvance 0.5\nclick ShowCarSkins\nadvance 0.2\nclick carSkinsContent/Skin_1\n"
        "advance 0.2\nclick CloseStore\nadvance 1.5");
    ASSERT_EQ(game::GameController::CarsSkinId(), 1);
    EXPECT_TRUE(OnlyTouchable(1));
    const nlohmann::json won = game.Run("swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 5\nstate");
    EXPECT_EQ(won["WinStage"], true);
    for (const nlohmann::json& line : won["log"]) {
        const std::string text = line.get<std::string>();
        // The ad components write their progress at error level, as the ad networks' tools expect.
        if (text.find(" Appodeal") == std::string::npos) {
            EXPECT_EQ(text.rfind("info ", 0), 0u) << line;
        }
    }
}

}  // namespace
}  // namespace app
