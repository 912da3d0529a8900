// A level played to its win and the way on to the next one, on the real scene.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "app/FixtureAssets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "kit/EnvironmentController.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/MovableController.h"

namespace app {
namespace {

using testing::PlayedGame;

// The first level's two cars, by the swipes its tutorial asks for; then the tap on the win screen.
TEST(WinPlay, FirstLevelWonBySwipesGoesOnAtTheTap) {
    PlayedGame game;
    const nlohmann::json menu = game.Run(std::string(testing::kFirstLaunchOpening) + "state");
    game.Run(testing::kFirstTap);
    const nlohmann::json won = game.Run("swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\nstate");
    EXPECT_EQ(won["WinStage"], true);
    EXPECT_EQ(won["CurrentLevelID"], 1);
    EXPECT_EQ(won["ActualLevelID"], 1);
    EXPECT_EQ(won["cars"]["left"], 0);
    EXPECT_EQ(won["open"], nlohmann::json::array({"WinPanel/Canvas"}));
    EXPECT_EQ(won["coins"].get<int>(), menu["coins"].get<int>() + 6);

    const nlohmann::json next = game.Run("down 270 300\nup 270 300\nadvance 2\nstate");
    EXPECT_EQ(next["WinStage"], false);
    EXPECT_EQ(next["StartStage"], false);
    EXPECT_EQ(next["CurrentLevelID"], 1);
    EXPECT_EQ(next["levelText"], "Level 2");
    EXPECT_EQ(next["level"]["size"], nlohmann::json::array({4, 4}));
    EXPECT_EQ(next["cars"]["inLot"], 3);
    EXPECT_EQ(next["open"], nlohmann::json::array());
    EXPECT_EQ(next["coins"], won["coins"]);  // the tap collects what the rain already credited
    // The second level teaches too: its tutorial takes over once input is on.
    EXPECT_TRUE(game::TutorialController::Active());
}

// The first level won in each language: the win's jingle plays once as the level is won, after
// the last car's exit. That car's drive-away gives way to the exit line, which only Persian has.
TEST(WinPlay, EveryLanguageHearsTheWin) {
    struct Case {
        const char* opening;
        int exitLines;
    };
    const Case cases[] = {
        {testing::kFirstLaunchOpening, 0},
        {testing::kPersianFirstLaunchOpening, 1},
    };
    for (const Case& c : cases) {
        PlayedGame game;
        game.Run(std::string(c.opening) + testing::kFirstTap + "state");
        const nlohmann::json won = game.Run("swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\nstate");
        ASSERT_EQ(won["WinStage"], true) << c.opening;
        EXPECT_EQ(testing::Plays(won, "effect.win"), 1) << c.opening;
        EXPECT_EQ(testing::Plays(won, "effect.drive_away"), 1) << c.opening;
        int exitLines = 0;
        double lastExit = 0.0;
        double win = 0.0;
        for (const nlohmann::json& play : won["clips"]) {
            const std::string clip = play["clip"];
            if (clip.rfind("voice.fa.exit.", 0) == 0) {
                ++exitLines;
                lastExit = play["at"];
            } else if (clip == "effect.win") {
                win = play["at"];
            }
        }
        EXPECT_EQ(exitLines, c.exitLines) << c.opening;
        EXPECT_GE(win, lastExit) << c.opening;
    }
}

// The win panel as each player reads it: a message that the level is done in their language,
// and in Persian the coins and the multiplier in Eastern digits.
TEST(WinPlay, TheWinPanelSpeaksThePlayersLanguage) {
    struct Case {
        const char* opening;
        const char* title;  // a part of the displayed message (Persian: the initial meem of its first word)
        const char* coins;
        const char* multiplier;
    };
    const Case cases[] = {
        {testing::kFirstLaunchOpening, "Level complete!", "+6", "x5"},
        // Shaped Persian is drawn in visual order, so the sign stands after the digit six.
        {testing::kPersianFirstLaunchOpening, "\uFEE3", "\u0666+", "x\u0665"},
    };
    for (const Case& c : cases) {
        PlayedGame game;
        game.Run(std::string(c.opening) + testing::kFirstTap);
        ASSERT_EQ(game.Run("swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\nstate")["WinStage"],
                  true);
        const kit::EnvironmentWinPanel& panel = game::LevelController::Environment->WinPanel();
        EXPECT_NE(panel.TitleText()->text().find(c.title), std::string::npos) << panel.TitleText()->text();
        EXPECT_EQ(panel.CoinsText()->text(), c.coins);
        const engine::Text* multiplier =
            panel.GetX3Button()->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(multiplier, nullptr);
        EXPECT_EQ(multiplier->text(), c.multiplier);
    }
}

// More than eight cars pay nine coins; the solver plays the swipes.
TEST(WinPlay, NineCarsPayNineCoins) {
    PlayedGame game;
    game.ResumeAt(25);
    const nlohmann::json before = game.State();
    ASSERT_EQ(before["level"]["size"], nlohmann::json::array({6, 6}));
    ASSERT_EQ(game.WinWithSolver(), "");
    const nlohmann::json won = game.State();
    EXPECT_EQ(won["WinStage"], true);
    EXPECT_EQ(won["CurrentLevelID"], 26);
    EXPECT_EQ(won["coins"].get<int>(), before["coins"].get<int>() + 9);
}

// A skip asked for while no video comes (none is shown; the player closes the no-connection
// panel that follows) leaves the level to be played: driving its cars out is a win like any
// other and pays its full coins, not the skip's single coin.
TEST(WinPlay, ASkipWhoseVideoNeverCameLeavesTheWinItsCoins) {
    PlayedGame game;
    game.Run("ads fill off");
    game.ResumeAt(2);
    const nlohmann::json before = game.Run(std::string(testing::kFirstTap) +
                                           "click SkipButton\nadvance 5.5\nclick NoInternet/Close\nstate");
    ASSERT_EQ(before["WinStage"], false);
    ASSERT_EQ(game.WinWithSolver(), "");
    const nlohmann::json won = game.State();
    EXPECT_EQ(won["WinStage"], true);
    EXPECT_EQ(won["coins"].get<int>(), before["coins"].get<int>() + 6);
}

// The HUD's replay button is still sliding away when the last car has left; a tap on it then must
// not bring the won level's cars back onto the win screen, nor leave them standing on the next
// level's lot. The two-road board has no limits, so its first move slides the replay button in.
TEST(WinPlay, ReplayTappedAsTheLevelIsWonDoesNothing) {
    const testing::FixtureAssets assets(testing::TwoRoadLevelFile());
    PlayedGame game(7u, assets.Path());
    game.ResumeAt(0);
    game.Run(std::string(testing::kFirstTap) +
             "swipe-car 2 right\nadvance 0.5\nswipe-car 1 up\nadvance 4\nswipe-car 0 up");
    for (int frame = 0; frame < 600 && !game::GameController::WinStage(); ++frame) {
        game.Run("advance 0.016");
    }
    ASSERT_TRUE(game::GameController::WinStage());
    const nlohmann::json after = game.Run("click ReplayButton\nadvance 4\nstate");
    EXPECT_EQ(after["WinStage"], true);
    EXPECT_EQ(after["cars"]["inLot"], 0);
    EXPECT_EQ(game.StandingCars(), 0);

    const nlohmann::json next = game.Run("down 270 300\nup 270 300\nadvance 2.5\nstate");
    EXPECT_EQ(next["CurrentLevelID"], 1);
    EXPECT_EQ(game.StandingCars(), game::LevelObjectsSpawner::MovablesCount());
}

}  // namespace
}  // namespace app
