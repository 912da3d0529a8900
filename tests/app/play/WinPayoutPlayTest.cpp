// The coins of a won level are the player's as soon as the level is won: leaving the win screen
// while the coin rain is still falling (the scene reloaded for a language change, or the game
// quit and torn down) must not lose them.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "app/HeadlessApplication.h"
#include "game/core/GameController.h"

namespace app {
namespace {

using testing::PlayedGame;

// The first level won; returns at the first frame of its win screen, the coins still to rain in.
int WinFirstLevelToTheRain(PlayedGame& game) {
    const int coins = game.Run(std::string(testing::kFirstLaunchOpening) + "state")["coins"];
    game.Run(std::string(testing::kFirstTap) + "swipe-car 1 right\nadvance 3\nswipe-car 0 up");
    for (int frame = 0; frame < 600 && !game::GameController::WinStage(); ++frame) {
        game.Run("advance 0.016");
    }
    EXPECT_TRUE(game::GameController::WinStage());
    return coins;
}

int SavedCoins(PlayedGame& game) {
    return game.session().settings().GetInt(kit::PrefsSettings::Key::CoinsCountID);
}

TEST(WinPayoutPlay, LanguageReloadDuringTheRainKeepsTheCoins) {
    PlayedGame game;
    const int before = WinFirstLevelToTheRain(game);
    const nlohmann::json reloaded = game.Run("lang fa\nadvance 3\nstate");
    EXPECT_EQ(reloaded["CurrentLevelID"], 1);
    EXPECT_EQ(reloaded["coins"], before + 6);
}

TEST(WinPayoutPlay, QuitDuringTheRainKeepsTheCoins) {
    PlayedGame game;
    const int before = WinFirstLevelToTheRain(game);
    game.Run("back\nadvance 0.05\nclick onYesButton");
    ASSERT_TRUE(HeadlessApplication::Of(game.session().runtime())->quitRequested());
    // What the program does as it ends: the scene is torn down with the stores still open.
    game.session().runtime().scenes().Shutdown();
    EXPECT_EQ(SavedCoins(game), before + 6);
}

}  // namespace
}  // namespace app
