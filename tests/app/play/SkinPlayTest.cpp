// A car skin bought and chosen in the store screen in the middle of a level, on the real scene.
//
// Level id 17 (6 x 6, 8 moves): car 3 lies across row 3 and stops one cell to the left, next to
// an obstacle, when swiped left.

#include <gtest/gtest.h>

#include <vector>

#include "PlayedGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/core/GameController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/CarSkinProduct.h"
#include "kit/MovableController.h"

namespace app {
namespace {

using testing::PlayedGame;

std::vector<engine::Vector3> CarPositions() {
    std::vector<engine::Vector3> positions;
    for (int i = 0; i < game::LevelObjectsSpawner::MovablesCount(); ++i) {
        positions.push_back(game::LevelObjectsSpawner::GetCar(i)->transform().Position());
    }
    return positions;
}

// Every car goes back to its starting cell in the new skin; the moves left stay as they were.
TEST(SkinPlay, CarSkinChosenMidLevelPutsTheCarsBack) {
    PlayedGame game;
    game.ResumeAt(17);
    game.session().settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, 300);
    game.Run(testing::kFirstTap);
    const std::vector<engine::Vector3> start = CarPositions();
    ASSERT_EQ(start.size(), 6u);

    const nlohmann::json moved = game.Run("swipe-car 3 left\nadvance 1.5\nstate");
    ASSERT_EQ(moved["level"]["MoveCount"], 7);
    ASSERT_NE(CarPositions()[3], start[3]);

    const nlohmann::json chosen = game.Run(
        "click ShopButton\nadvance 0.5\nclick ShowCarSkins\nadvance 0.2\nclick carSkinsContent/Skin_1\n"
        "advance 0.2\nclick CloseStore\nadvance 0.5\nstate");
    ASSERT_NE(game::GameController::CharacterSkinProduct(), nullptr);
    EXPECT_EQ(game::GameController::CharacterSkinProduct()->id, 1);
    EXPECT_EQ(game::GameController::CarsSkinId(), 1);
    EXPECT_EQ(chosen["coins"], 50);
    EXPECT_EQ(chosen["open"], nlohmann::json::array());
    EXPECT_EQ(chosen["level"]["MoveCount"], 7);
    EXPECT_EQ(chosen["cars"]["inLot"], 6);
    // The old skin's cars are gone from the lot, not left standing under the new ones.
    EXPECT_EQ(game.StandingCars(), 6);
    const std::vector<engine::Vector3> after = CarPositions();
    ASSERT_EQ(after.size(), start.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, start[i].x, 1e-4f) << i;
        EXPECT_NEAR(after[i].z, start[i].z, 1e-4f) << i;
    }
    // The new cars play on: car 3 moves again, counted against the same moves.
    EXPECT_EQ(game.Run("swipe-car 3 left\nadvance 1.5\nstate")["level"]["MoveCount"], 6);
    EXPECT_NE(CarPositions()[3], start[3]);
}

// The same choice while the HUD's replay is taking the cars away and bringing them back: when the
// replay is over the level has one set of cars, the new skin's, and can be won. Level id 3 has no
// limits; car 0 moves left and back.
TEST(SkinPlay, CarSkinChosenDuringAReplayLeavesOneSetOfCars) {
    PlayedGame game;
    game.ResumeAt(3);
    game.session().settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, 300);
    game.Run(std::string(testing::kFirstTap) +
             "swipe-car 0 left\nadvance 0.6\nswipe-car 0 right\nadvance 0.6");
    game.Run(
        "click ReplayButton\nadvance 0.05\nclick ShopButton\nadvance 0.1\nclick ShowCarSkins\n"
        "click carSkinsContent/Skin_1\nclick CloseStore\nadvance 4");
    ASSERT_EQ(game::GameController::CarsSkinId(), 1);
    EXPECT_EQ(game::LevelObjectsSpawner::MovablesCount(), 3);
    EXPECT_EQ(game.StandingCars(), 3);
    EXPECT_EQ(game.WinWithSolver(), "");
}

}  // namespace
}  // namespace app
