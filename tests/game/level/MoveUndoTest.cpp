#include "FlowFixture.h"

#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/level/MoveUndo.h"
#include "game/ui/GameUIController.h"

#include <map>

namespace game::testing {
namespace {

// A 4 x 4 lot: car A lies along the top row at (0,0)-(1,0) with an obstacle at (3,0), so a swipe
// right slides it one cell and stops it; car B stands upright at (0,2)-(0,3), and once A has
// moved a swipe up takes B off the lot at the top. A third car keeps the level from being won.
constexpr const char* kLot = R"([{"size": [4, 4], "obstacles": [[0, 3, 0, 0]],
    "movableObjects": [[0, 1, 0, 90], [0, 0, 2, 0], [0, 3, 2, 0]]}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])";

constexpr int kA = 0;
constexpr int kB = 1;

// Where each car of the level stands, by its placement record.
using Places = std::map<kit::MovableObjectData, engine::Vector3>;

Places Standing() {
    Places places;
    for (const auto& car : LevelObjectsSpawner::movables) {
        places[*car->Data()] = car->transform().Position();
    }
    return places;
}

void ExpectSamePlaces(const Places& actual, const Places& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [record, position] : expected) {
        ASSERT_EQ(actual.count(record), 1u);
        EXPECT_LT(glm::distance(actual.at(record), position), 1e-4f)
            << "car at " << record.Position().x << "," << record.Position().y;
    }
}

class UndoFlow : public FlowFixture {
protected:
    MoveUndo& undo() { return *MoveUndo::instance; }
    // Until the board is quiet enough for an undo (every car stopped or gone) and the button
    // shows it.
    void Settle() {
        ASSERT_TRUE(StepUntil([this] { return undo().CanUndo() && undo().undoButton->interactable(); }))
            << "no undo offered";
    }
    void PressUndo() {
        ASSERT_TRUE(undo().undoButton->gameObject().activeInHierarchy());
        undo().undoButton->Press();
        ASSERT_TRUE(StepUntil([] {
            return std::none_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                                [](const auto& car) { return car->IsDrivingBack(); });
        }));
    }
};

TEST_F(UndoFlow, UndoTakesEveryMoveBackToTheExactCellsAlsoOfACarThatLeft) {
    Load(kLot);
    TapToStart();
    const Places start = Standing();

    SwipeCar(kA, Swipe::Right);
    Settle();
    const Places afterA = Standing();
    EXPECT_GT(afterA.at(*LevelObjectsSpawner::GetCar(kA)->Data()).x,
              start.at(*LevelObjectsSpawner::GetCar(kA)->Data()).x + 0.5f);
    SwipeCar(kB, Swipe::Up);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; })) << "B never left";
    Settle();
    EXPECT_EQ(undo().MovesMade(), 2);

    PressUndo();
    // B is back on its cells and in its place in the list; A still stands where it slid to.
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    EXPECT_EQ(LevelObjectsSpawner::GetCar(kB)->Data()->Position(), (kit::Vector2Int{0, 2}));
    ExpectSamePlaces(Standing(), afterA);
    EXPECT_EQ(undo().MovesMade(), 1);

    Settle();
    PressUndo();
    ExpectSamePlaces(Standing(), start);
    EXPECT_EQ(undo().MovesMade(), 0);
    EXPECT_EQ(undo().UndoCount(), 2);
    EXPECT_FALSE(undo().CanUndo());
    EXPECT_FALSE(undo().undoButton->interactable());

    // The car that came back plays on: it leaves again, and the lot can still be cleared.
    SwipeCar(kA, Swipe::Right);
    Settle();
    SwipeCar(kB, Swipe::Up);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; }));
    EXPECT_EQ(undo().MovesMade(), 2);
}

TEST_F(UndoFlow, ReplayAfterUndoPutsEveryCarOnItsStartingCell) {
    Load(kLot);
    TapToStart();
    const Places start = Standing();
    SwipeCar(kA, Swipe::Right);
    Settle();
    SwipeCar(kB, Swipe::Up);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; }));
    Settle();
    PressUndo();

    GameUIController::instance->ReplayButton();
    ASSERT_TRUE(StepUntil([] { return !LevelController::isReplaying; }));
    ExpectSamePlaces(Standing(), start);
    EXPECT_EQ(undo().MovesMade(), 0);
    EXPECT_EQ(undo().MovesToUndo(), 0);
}

// A car swiped again while it still drives goes back to where it last stood, never to a place
// it only passed through.
TEST_F(UndoFlow, ACarSwipedOnItsWayGoesBackToWhereItLastStood) {
    Load(R"([{"size": [7, 3], "obstacles": [[0, 0, 1, 0], [0, 6, 1, 0]],
               "movableObjects": [[0, 2, 1, 90], [0, 1, 0, 90]]}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    const Places start = Standing();
    kit::MovableController* car = LevelObjectsSpawner::GetCar(0);
    SwipeCar(0, Swipe::Right);
    ASSERT_TRUE(car->IsMoving()) << "the car should still be on its way";
    SwipeCar(0, Swipe::Left);
    Settle();
    ExpectSamePlaces(Standing(), start);
    EXPECT_EQ(undo().MovesMade(), 2);

    PressUndo();
    ExpectSamePlaces(Standing(), start);
    Settle();
    PressUndo();
    ExpectSamePlaces(Standing(), start);
    EXPECT_EQ(undo().MovesMade(), 0);
}

// Where a limit applies the button is not shown and nothing is taken back; a level won stays won.
TEST_F(UndoFlow, NoUndoOnALimitedLevelNorAfterTheWin) {
    for (const char* limit :
         {R"("MoveLimit": true, "CountMoveLimit": 9)", R"("TimerLimit": true, "LimitTimeSecound": 60)"}) {
        Load(
            R"([{"size": [4, 4], "obstacles": [[0, 3, 0, 0]], "movableObjects": [[0, 1, 0, 90], [0, 0, 2, 0]], )" +
            std::string(limit) + R"(}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
        TapToStart();
        const kit::MovableObjectData a = *LevelObjectsSpawner::GetCar(kA)->Data();
        const Places start = Standing();
        SwipeCar(kA, Swipe::Right);
        Advance(2.0);
        const Places moved = Standing();
        EXPECT_FALSE(undo().undoButton->gameObject().activeInHierarchy()) << limit;
        EXPECT_FALSE(undo().CanUndo()) << limit;
        undo().Undo();
        Advance(1.0);
        ExpectSamePlaces(Standing(), moved);
        EXPECT_NE(moved.at(a), start.at(a)) << limit;
        CloseGame();
    }

    Load(
        R"([{"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_TRUE(GameController::WinStage());
    EXPECT_FALSE(undo().CanUndo());
    undo().Undo();
    Advance(1.0);
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_TRUE(LevelController::IsLevelFinished());
    EXPECT_FALSE(undo().undoButton->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
