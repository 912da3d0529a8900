#pragma once
// The live pieces of the board: the cars and obstacles of the current level, taken from the
// kit's per-model pools and kept in two ordered lists that the rest of level play queries (how
// many cars are left, the car at an index, how many still stand on the lot). It pops pieces in
// and out with a staggered bounce of scale and sound, switches which cars take touches for the
// tutorial, and can snapshot every car's motion and rebuild the cars from it.
//
// All state and operations are class-wide; the one component in the scene names the pools
// (`poolHandler`, a scene setting), and the bounce sounds play through the scene's
// kit::GameAudioController. The routines run on whichever component the caller starts them on.
//
// A car may drive off and remove itself (RemoveCar) while a bounce-out, SaveCars or
// DisableMovables walks the list: every walk goes over a copy, so nothing is skipped. A placement
// made while a bounce-out still runs (the next level started during a skip's hide) wins: the
// older bounce-out ends there and leaves the new lists alone.

#include <map>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"
#include "kit/MovableController.h"
#include "kit/MovableObjectData.h"

namespace kit {
class LevelPoolHandler;
class ObstacleController;
}  // namespace kit

namespace game {

class LevelObjectsSpawner : public engine::SingleInstance<LevelObjectsSpawner> {
public:
    // The pause between two pieces of a bounce, by the number of pieces.
    static constexpr float kFewPiecesWait = 0.05f;    // fewer than 5
    static constexpr float kSomePiecesWait = 0.03f;   // 5 to 9
    static constexpr float kManyPiecesWait = 0.016f;  // 10 or more
    static constexpr float kHalfScaleDuration = 0.15f;
    static constexpr float kFullScaleDuration = 0.35f;
    static constexpr float kBounceTail = 0.5f;

    static inline LevelObjectsSpawner*& instance = singleInstance_;

    // Scene setting: the kit's pools of car and obstacle copies.
    kit::LevelPoolHandler* poolHandler = nullptr;

    static std::vector<engine::Ref<kit::MovableController>> movables;
    static std::vector<engine::Ref<kit::ObstacleController>> obstacles;
    static std::map<kit::MovableObjectData, kit::MovableController::State> savedMovables;

    static void ResetStatics();
    // The pools of the scene's spawner; nullptr (logged) when there is none.
    static kit::LevelPoolHandler* Pools();

    // [Queries]
    // The car at `index`, or nullptr outside the list.
    static kit::MovableController* GetCar(int index);
    // Cars on the lot plus cars still driving off.
    static int MovablesCount();
    // Cars not yet heading for the exit.
    static int InMapCars();
    static bool IsMovablesEmpty();

    // [Placement] Every record of LevelController::CurrentLevel, at scale 1 or 0.
    static void SpawnObstacles(bool scaled);
    static void SpawnCars(bool scaled);
    static engine::Routine SpawnBounceCars();
    static engine::Routine SpawnBounceObstacles();
    static engine::Routine HideBounceCars();
    static engine::Routine HideBounceObstacles();
    // A bounce-out of the cars is under way (and no placement has taken the list over since).
    static bool IsHidingCars() { return carsOut_.IsRunning(); }

    // [Touch]
    static void SetInteractables(const kit::MovableController* interactableCar);
    static void ResetInteractables();

    // [Removal]
    static void RemoveCar(kit::MovableController& movable);
    // Lists a car that drove off again (an undone move brings it back), active, at its place in
    // the level's order, so indices stay those of the level's records; nothing if listed already.
    static void ReturnCar(kit::MovableController& movable);
    // Whether `movable` is in the list.
    static bool IsListed(const kit::MovableController& movable);
    static void DisableMovables();

    // [Snapshots]
    static void SaveCars();
    static void RestoreCarsFromSave();

    // The stagger of a bounce of `count` pieces, and the pitch of piece `index` of `count`.
    static float WaitDuration(int count);
    static float BouncePitch(int index, int count);

protected:
    void Awake() override;

private:
    // The bounce-outs under way: the next placement of the same kind of piece ends its one.
    static engine::RoutineSlot carsOut_;
    static engine::RoutineSlot obstaclesOut_;
};

}  // namespace game
