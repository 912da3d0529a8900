// Stars and hints as a player meets them: the win panel's stars and the best kept across a
// relaunch, and the hint button's advice checked against the solver on the board as it stands.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayedGame.h"
#include "game/level/Hint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/EnvironmentController.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/LevelBoard.h"
#include "kit/LiveBoard.h"
#include "kit/PrefsSettings.h"
#include "services/TempDirectory.h"
#include "solver/Solver.h"

namespace app {
namespace {

using testing::PlayedGame;

// Level 31 of the shipped levels: no tutorial, and several cars to choose from.
constexpr int kHintLevel = 30;

TEST(StarsPlay, WinAtTheOptimumShowsThreeStarsAndTheBestOutlivesARelaunch) {
    services::TempDirectory data;
    {
        PlayedGame game(data.Path().string());
        const nlohmann::json start = game.Run(std::string(testing::kFirstLaunchOpening) + "state");
        EXPECT_EQ(start["stars"]["par"], 2);
        const nlohmann::json won = game.Run(std::string(testing::kFirstTap) +
                                            "swipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\nstate");
        ASSERT_TRUE(won["WinStage"]);
        EXPECT_EQ(won["stars"]["movesUsed"], 2);
        EXPECT_EQ(won["stars"]["won"], 3);
        EXPECT_EQ(game::LevelController::Environment->WinPanel().Stars(), 3);
        EXPECT_EQ(won["stars"]["best"], nlohmann::json::array({3}));
    }
    PlayedGame relaunch(data.Path().string());
    const nlohmann::json state = relaunch.Run("advance 1\nstate");
    EXPECT_EQ(state["ActualLevelID"], 1);
    EXPECT_EQ(state["stars"]["best"], nlohmann::json::array({3}));
    EXPECT_EQ(state["stars"]["won"], 0) << "no win is on the screen of the new launch";
}

// The board as the cars stand, once they have come to rest.
solver::Board LiveBoard() {
    const kit::LiveBoard live =
        kit::ReadLiveBoard(*game::LevelController::CurrentLevel, game::LevelObjectsSpawner::movables);
    EXPECT_EQ(live.error, "");
    return live.board;
}

int Optimum(const solver::Board& board) {
    const solver::SolveResult result = solver::Solve(board);
    EXPECT_TRUE(result.Solved());
    return result.OptimalMoves();
}

// The script's word for a swipe.
std::string ScriptDirection(const std::string& swipe) {
    return swipe == "Top" ? "up" : swipe == "Down" ? "down" : swipe == "Left" ? "left" : "right";
}

// Asks for a hint on the board as it stands and checks that its move is one of a shortest
// clearing: made, it leaves a board one move shorter to clear. Returns the hint's state.
nlohmann::json HintIsOptimal(PlayedGame& game, const std::string& when) {
    SCOPED_TRACE(when);
    const solver::Board board = LiveBoard();
    const nlohmann::json before = game.State();
    const nlohmann::json after = game.Run("click HintButton\nadvance 0.5\nstate");
    const nlohmann::json& hint = after["hint"];
    EXPECT_TRUE(hint["shown"]);
    EXPECT_EQ(after["coins"], before["coins"].get<int>() - hint["price"].get<int>());
    EXPECT_EQ(after["stars"]["movesUsed"], before["stars"]["movesUsed"]) << "a hint is no move";
    EXPECT_EQ(after["tutorialPointer"]["car"], hint["car"]) << "the hand shows the advised car";
    solver::Board played = board;
    const solver::Move move{hint["placement"].get<int>(), hint["direction"] == "Forward"
                                                              ? solver::Direction::Forward
                                                              : solver::Direction::Backward};
    EXPECT_NE(solver::ApplyMove(played, move), solver::MoveOutcome::Blocked);
    EXPECT_EQ(Optimum(played), Optimum(board) - 1);
    return hint;
}

// A move that changes the board, of another car than `notCar` (the level's own index).
std::string AnotherMove(int notCar) {
    const solver::Board board = LiveBoard();
    for (int car = 0; car < static_cast<int>(board.cars.size()); ++car) {
        for (const solver::Direction direction : {solver::Direction::Forward, solver::Direction::Backward}) {
            solver::Board played = board;
            const solver::Move move{car, direction};
            if (car == notCar || !board.cars[static_cast<size_t>(car)].onLot ||
                solver::ApplyMove(played, move) == solver::MoveOutcome::Blocked) {
                continue;
            }
            const kit::LiveBoard live =
                kit::ReadLiveBoard(*game::LevelController::CurrentLevel, game::LevelObjectsSpawner::movables);
            for (size_t index = 0; index < game::LevelObjectsSpawner::movables.size(); ++index) {
                if (game::LevelObjectsSpawner::movables[index].Get() == live.cars[static_cast<size_t>(car)]) {
                    return "swipe-car " + std::to_string(index) + " " +
                           ScriptDirection(kit::ToString(kit::SwipeOf(board, move))) + "\n";
                }
            }
        }
    }
    ADD_FAILURE() << "no other car can move";
    return "";
}

TEST(HintPlay, TheAdvisedMoveIsOptimalFromThreeBoardsAndGoesWithTheNextMove) {
    PlayedGame game;
    game.ResumeAt(kHintLevel);
    game.Run(testing::kFirstTap);

    const nlohmann::json first = HintIsOptimal(game, "the level's start");
    EXPECT_EQ(game.Run("click HintButton\nadvance 0.5\nstate")["hint"]["bought"], 1)
        << "a second press while one shows buys nothing";
    // The player follows the advice.
    const nlohmann::json followed =
        game.Run("swipe-car " + first["car"].dump() + " " + ScriptDirection(first["swipe"]) + "\nstate");
    EXPECT_FALSE(followed["hint"]["shown"]) << "the hand goes with the next move";
    EXPECT_EQ(followed["tutorialPointer"], nullptr);
    game.Run("advance 3");

    const nlohmann::json second = HintIsOptimal(game, "after the advised move");
    // The player ignores it: the hint is advice, any move is still made.
    const int movesBefore = game.State()["stars"]["movesUsed"];
    const nlohmann::json ignored = game.Run(AnotherMove(second["placement"].get<int>()) + "advance 3\nstate");
    EXPECT_EQ(ignored["stars"]["movesUsed"], movesBefore + 1);
    EXPECT_FALSE(ignored["hint"]["shown"]);

    HintIsOptimal(game, "after a move against the advice");
    EXPECT_EQ(game.State()["hint"]["bought"], 3);
}

TEST(HintPlay, TooFewCoinsOpenTheNoCoinsPopupAndCostNothing) {
    PlayedGame game;
    game.ResumeAt(kHintLevel);
    game.Run(testing::kFirstTap);
    const int price = game.State()["hint"]["price"];
    game.session().settings().SetInt(kit::PrefsSettings::Key::CoinsCountID, price - 1);
    const nlohmann::json refused = game.Run("click HintButton\nadvance 0.5\nstate");
    EXPECT_TRUE(testing::IsOpen(refused, "PopUpNoCoin"));
    EXPECT_EQ(refused["coins"], price - 1);
    EXPECT_FALSE(refused["hint"]["shown"]);
    EXPECT_EQ(refused["tutorialPointer"], nullptr);
    EXPECT_EQ(refused["hint"]["bought"], 0);
}

TEST(HintPlay, AHintRefusedOnTheStartScreenOrDuringATutorialCostsNothing) {
    PlayedGame game;
    const nlohmann::json start = game.Run(std::string(testing::kFirstLaunchOpening) + "state");
    const nlohmann::json onStart = game.Run("click HintButton\nadvance 0.5\nstate");
    // The first level teaches its moves with the same hand.
    const nlohmann::json taught =
        game.Run(std::string(testing::kFirstTap) + "click HintButton\nadvance 0.5\nstate");
    for (const nlohmann::json& refused : {onStart, taught}) {
        EXPECT_EQ(refused["coins"], start["coins"]);
        EXPECT_EQ(refused["hint"]["bought"], 0);
        EXPECT_FALSE(refused["hint"]["shown"]);
        EXPECT_FALSE(testing::IsOpen(refused, "PopUpNoCoin"));
    }
    EXPECT_NE(taught["tutorialPointer"], nullptr) << "the tutorial keeps its hand";
}

}  // namespace
}  // namespace app
