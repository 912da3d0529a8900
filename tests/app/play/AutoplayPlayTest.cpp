// The game's own player on the real scene, where a test hands it a level in an awkward moment.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"

namespace app {
namespace {

using testing::IsOpen;
using testing::PlayedGame;

// Level id 7 explains its move limit in a panel that opens at the first tap. Handed the level with
// that panel already open, the player closes it before its first swipe instead of swiping into it.
TEST(AutoplayPlay, ALimitExplanationAlreadyOpenIsClosedBeforeTheFirstSwipe) {
    PlayedGame game;
    game.ResumeAt(6);
    ASSERT_EQ(game.WinWithSolver(), "");
    const nlohmann::json explained = game.Run("advance 3\ndown 270 300\nup 270 300\nadvance 2\nstate");
    ASSERT_TRUE(IsOpen(explained, "MoveTut")) << explained["open"];
    EXPECT_EQ(game.WinWithSolver(), "");
    EXPECT_EQ(game.State()["WinStage"], true);
}

}  // namespace
}  // namespace app
