// Which level follows which, and the number the HUD shows: past the last level of the database and
// through the developer panel's level navigation.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace app {
namespace {

using testing::PlayedGame;

int LevelsCount(PlayedGame& game) {
    return game.session().levelDatabase().LevelsCount();
}

std::string LevelLabel(int currentId) {
    return "Level " + std::to_string(currentId + 1);
}

// Winning the last level leaves both numbers one past the end; the next level is drawn at random
// but shown with the next number, and the one after it follows the drawn level in order.
TEST(LevelNumberingPlay, PastTheLastLevelDrawsOneAndGoesOnInOrder) {
    PlayedGame game;
    const int count = LevelsCount(game);
    // The relaunch right after the last level was won: the state the win leaves behind.
    game.ResumeAt(count, count);
    const nlohmann::json drawn = game.State();
    const int drawnId = drawn["ActualLevelID"];
    EXPECT_GE(drawnId, 0);
    EXPECT_LT(drawnId, count);
    EXPECT_EQ(drawn["CurrentLevelID"], count);
    EXPECT_EQ(drawn["levelText"], LevelLabel(count));
    EXPECT_EQ(drawn["StartStage"], true);

    ASSERT_EQ(game.WinWithSolver(), "");
    const nlohmann::json won = game.State();
    EXPECT_EQ(won["ActualLevelID"], drawnId + 1);
    EXPECT_EQ(won["CurrentLevelID"], drawnId + 1);

    const nlohmann::json next = game.Run("down 270 300\nup 270 300\nadvance 2\nstate");
    EXPECT_EQ(next["WinStage"], false);
    EXPECT_EQ(next["ActualLevelID"], drawnId + 1);
    EXPECT_EQ(next["levelText"], LevelLabel(drawnId + 1));
}

// The last level itself, won by swipes: the numbers step past the end, and the tap on the win
// screen starts a drawn level shown with the next number.
TEST(LevelNumberingPlay, WinningTheLastLevelStartsADrawnOne) {
    PlayedGame game;
    const int count = LevelsCount(game);
    game.ResumeAt(count - 1);
    ASSERT_EQ(game.WinWithSolver(), "");
    const nlohmann::json won = game.State();
    EXPECT_EQ(won["CurrentLevelID"], count);
    EXPECT_EQ(won["ActualLevelID"], count);

    const nlohmann::json next = game.Run("down 270 300\nup 270 300\nadvance 2\nstate");
    EXPECT_EQ(next["WinStage"], false);
    EXPECT_EQ(next["CurrentLevelID"], count);
    EXPECT_LT(next["ActualLevelID"].get<int>(), count);
    EXPECT_EQ(next["levelText"], LevelLabel(count));
    EXPECT_GT(next["cars"]["inLot"].get<int>(), 0);
}

// The developer panel (closed in the scene; a developer opens it) on the start screen of level
// number 16 and on a play screen.
TEST(LevelNumberingPlay, DeveloperButtonsJumpBetweenLevels) {
    const struct {
        int from;
        const char* button;
        int to;
    } cases[] = {
        {15, "FirstLevelButton", 0}, {15, "PreviousLevel", 14}, {15, "Previous10Level", 5},
        {5, "Previous10Level", 0},   {0, "Previous10Level", 0}, {0, "PreviousLevel", 0},
        {15, "NextLevelButton", 15},  // nothing was finished: the same level again
        {15, "Next10Level", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        PlayedGame game;
        game.ResumeAt(c.from);
        game.scene().Find("devPanel")->SetActive(true);
        const nlohmann::json after = game.Run(std::string("click ") + c.button + "\nadvance 1\nstate");
        EXPECT_EQ(after["CurrentLevelID"], c.to);
        EXPECT_EQ(after["ActualLevelID"], c.to);
        EXPECT_EQ(after["levelText"], LevelLabel(c.to));
        const kit::Level& level = *game.session().levelDatabase().GetLevel(c.to);
        EXPECT_EQ(after["level"]["size"], nlohmann::json::array({level.Size().x, level.Size().y}));
        EXPECT_EQ(after["StartStage"], true);  // the jump keeps the start screen
        EXPECT_EQ(after["cars"]["left"], 0);
    }
}

// During play the jump lays the new level out at once, its cars on the lot and touchable.
TEST(LevelNumberingPlay, DeveloperJumpDuringPlayPlacesTheCars) {
    PlayedGame game;
    game.ResumeAt(3);
    game.Run(testing::kFirstTap);
    game.scene().Find("devPanel")->SetActive(true);
    const nlohmann::json after = game.Run("click Next10Level\nadvance 1\nstate");
    EXPECT_EQ(after["CurrentLevelID"], 13);
    EXPECT_EQ(after["StartStage"], false);
    const kit::Level& level = *game.session().levelDatabase().GetLevel(13);
    EXPECT_EQ(after["cars"]["inLot"], static_cast<int>(level.MovableObjects().size()));
    EXPECT_EQ(after["open"], nlohmann::json::array({"devPanel"}));
    ASSERT_EQ(game.WinWithSolver(), "");
    EXPECT_EQ(game.State()["CurrentLevelID"], 14);
}

// While a win is on screen the developer buttons do nothing.
TEST(LevelNumberingPlay, DeveloperButtonsWaitOutTheWinScreen) {
    PlayedGame game;
    game.ResumeAt(4);
    ASSERT_EQ(game.WinWithSolver(), "");
    game.scene().Find("devPanel")->SetActive(true);
    for (const char* button :
         {"FirstLevelButton", "PreviousLevel", "Previous10Level", "NextLevelButton", "Next10Level"}) {
        const nlohmann::json after = game.Run(std::string("click ") + button + "\nadvance 0.5\nstate");
        EXPECT_EQ(after["WinStage"], true) << button;
        EXPECT_EQ(after["CurrentLevelID"], 5) << button;
    }
}

}  // namespace
}  // namespace app
