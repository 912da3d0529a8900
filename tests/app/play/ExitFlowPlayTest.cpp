// The device's back key on the real scene: the exit popup, its two answers, and the direct exit
// the rating prompt arms.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "app/HeadlessApplication.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameController.h"
#include "game/engagement/RateHelper.h"

namespace app {
namespace {

using testing::PlayedGame;

bool Quit(PlayedGame& game) {
    return HeadlessApplication::Of(game.session().runtime())->quitRequested();
}

TEST(ExitFlowPlay, BackKeyAsksAndTheAnswerDecides) {
    PlayedGame game;
    game.Run(std::string(testing::kFirstLaunchOpening) + testing::kFirstTap);
    const nlohmann::json asked = game.Run("back\nadvance 0.1\nstate");
    EXPECT_EQ(asked["open"], nlohmann::json::array({"ExitPopUp"}));

    const nlohmann::json stayed = game.Run("click onNoButton\nadvance 0.1\nstate");
    EXPECT_EQ(stayed["open"], nlohmann::json::array());
    EXPECT_FALSE(Quit(game));
    // Play goes on: the level is still there, and the back key asks again.
    EXPECT_EQ(stayed["cars"]["inLot"], 2);
    EXPECT_EQ(game.Run("back\nadvance 0.1\nstate")["open"], nlohmann::json::array({"ExitPopUp"}));

    game.Run("click onYesButton\nadvance 1");
    EXPECT_TRUE(Quit(game));
}

// From level number 3 on, while the player has not rated, the first back key of the run opens
// the rating prompt instead of the exit popup and arms it for an exit; closed unrated, later back
// keys ask to exit.
TEST(ExitFlowPlay, FromLevelThreeTheFirstBackKeyOpensTheRatingPrompt) {
    PlayedGame game;
    game.ResumeAt(2);
    const nlohmann::json first = game.Run("back\nadvance 0.5\nstate");
    EXPECT_EQ(first["open"], nlohmann::json::array({"RatePopup", "StartPanel"}));
    EXPECT_EQ(first["rating"]["ExitMode"], true);
    EXPECT_EQ(first["rating"]["DirectExit"], true);
    const nlohmann::json closed = game.Run("click RatePopup/onClose\nadvance 0.5\nback\nadvance 0.1\nstate");
    EXPECT_EQ(closed["open"], nlohmann::json::array({"ExitPopUp", "StartPanel"}));
    EXPECT_EQ(closed["rating"]["Rated"], false);
    EXPECT_FALSE(Quit(game));
}

// Rated from the prompt the back key opened, the next back key quits without asking.
TEST(ExitFlowPlay, RatedFromTheBackKeysPromptTheNextBackKeyQuits) {
    PlayedGame game;
    game.ResumeAt(2);
    game.Run(
        "back\nadvance 0.5\nclick RatePopup/animator/Star2\nadvance 0.1\nclick onYesButtonClick\nadvance "
        "0.5");
    EXPECT_FALSE(Quit(game));
    game.Run("back\nadvance 0.1");
    EXPECT_TRUE(Quit(game));
}

// The language change rebuilds the scene within the same run: the rating's exit flags, which live
// for the run, come through it while the scene's single instances are new.
TEST(ExitFlowPlay, TheRatingsExitFlagsOutliveTheLanguageReload) {
    PlayedGame game;
    game.ResumeAt(2);
    game.Run("back\nadvance 0.1");
    ASSERT_TRUE(game::RateHelper::ExitMode);
    game::RateHelper::DirectExit = true;
    const engine::Ref<game::GameController> before(game::GameController::instance);
    game.Run("lang fa\nadvance 1");
    ASSERT_EQ(before.Get(), nullptr) << "the scene was rebuilt";
    ASSERT_NE(game::GameController::instance, nullptr);
    EXPECT_TRUE(game::RateHelper::ExitMode);
    EXPECT_TRUE(game::RateHelper::DirectExit);
}

}  // namespace
}  // namespace app
