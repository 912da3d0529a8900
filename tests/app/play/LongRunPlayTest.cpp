// Forty levels in one run of the real scene, from a first launch in English, each won by swipes: what builds
// up across levels — the coin balance, the level numbers, the spin counters, pooled cars — stays
// right at every step.

#include <gtest/gtest.h>

#include <string>

#include "PlayedGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/MovableController.h"

namespace app {
namespace {

using testing::PlayedGame;

TEST(LongRunPlay, FortyLevelsPayAndCountEveryWin) {
    constexpr int kLevels = 40;
    PlayedGame game;
    // The ads that follow some wins are not what this run is about.
    int coins = game.Run(std::string("ads fill off\n") + testing::kFirstLaunchOpening + "state")["coins"];
    const kit::LevelDatabase& levels = game.session().levelDatabase();
    for (int id = 0; id < kLevels; ++id) {
        SCOPED_TRACE("level id " + std::to_string(id));
        ASSERT_EQ(game.WinWithSolver(), "");
        // The coins of this win, once its rain has been gathered.
        const nlohmann::json won = game.Run("advance 3\nstate");
        coins += levels.GetLevel(id)->MovableObjects().size() > 8 ? 9 : 6;
        EXPECT_EQ(won["coins"], coins);
        EXPECT_EQ(won["CurrentLevelID"], id + 1);
        EXPECT_EQ(won["ActualLevelID"], id + 1);
        EXPECT_EQ(won["CounterToUnlockSpinner"], id + 1);
        EXPECT_EQ(game.StandingCars(), 0);
        if (id + 1 == kLevels) {
            break;
        }
        // On to the next level: its own cars and no others.
        const nlohmann::json next = game.Run("down 270 300\nup 270 300\nadvance 2\nstate");
        ASSERT_EQ(next["WinStage"], false);
        const int cars = static_cast<int>(levels.GetLevel(id + 1)->MovableObjects().size());
        EXPECT_EQ(game::LevelObjectsSpawner::MovablesCount(), cars);
        EXPECT_EQ(game.StandingCars(), cars);
        EXPECT_EQ(next["levelText"], "Level " + std::to_string(id + 2));
        for (const char* panel : {"MoveTut", "TimeTut"}) {
            if (testing::IsOpen(next, panel)) {
                game.Run(std::string("click ") + panel + "/CloseTut\nadvance 0.2");
            }
        }
    }
}

}  // namespace
}  // namespace app
