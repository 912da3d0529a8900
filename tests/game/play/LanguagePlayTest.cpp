// The language switched as a player switches it, through the settings drawer's language button
// and the language popup, on the real scene: the scene reloads in the other language and keeps
// what the player has earned.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"

namespace app {
namespace {

using testing::PlayedGame;

nlohmann::json SwitchTo(PlayedGame& game, const char* button) {
    return game.Run(
        std::string("click SettingButtonClick\nadvance 0.4\nclick LanguageButton\nadvance 0.3\nclick ") +
        button + "\nadvance 1.5\nstate");
}

TEST(LanguagePlay, SwitchToPersianAndBackKeepsCoinsAndLevel) {
    PlayedGame game;
    game.Run(std::string(testing::kFirstLaunchOpening) + testing::kFirstTap +
             "swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\ndown 270 300\nup 270 300\nadvance 2");
    const nlohmann::json english = game.State();
    ASSERT_EQ(english["CurrentLevelID"], 1);
    ASSERT_EQ(english["levelText"], "Level 2");

    const nlohmann::json persian = SwitchTo(game, "onFaClick");
    EXPECT_EQ(persian["coins"], english["coins"]);
    EXPECT_EQ(persian["CurrentLevelID"], 1);
    EXPECT_EQ(persian["ActualLevelID"], 1);
    EXPECT_EQ(persian["StartStage"], true);  // the rebuilt scene opens on the start screen
    EXPECT_EQ(persian["open"], nlohmann::json::array({"StartPanel"}));
    const std::string label = persian["levelText"];
    EXPECT_EQ(label.find("Level"), std::string::npos) << label;
    EXPECT_NE(label.find("\u0662"), std::string::npos) << label;  // level number 2

    const nlohmann::json back = SwitchTo(game, "onEnClick");
    EXPECT_EQ(back["levelText"], "Level 2");
    EXPECT_EQ(back["coins"], english["coins"]);
    EXPECT_EQ(back["CurrentLevelID"], 1);
    EXPECT_EQ(back["open"], nlohmann::json::array({"StartPanel"}));
    // And play goes on in the rebuilt scene: the first tap starts level 2.
    const nlohmann::json playing = game.Run(std::string(testing::kFirstTap) + "state");
    EXPECT_EQ(playing["StartStage"], false);
    EXPECT_EQ(playing["cars"]["inLot"], 3);
}

}  // namespace
}  // namespace app
