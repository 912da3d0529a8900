#include "game/level/LevelObjectsSpawner.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "game/level/LevelController.h"
#include "game/level/MoveUndo.h"
#include "kit/GameAudioController.h"
#include "kit/Level.h"
#include "kit/LevelPoolHandler.h"
#include "kit/ObstacleController.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

constexpr const char* kLogSource = "LevelObjectsSpawner";

template <class T>
std::vector<T*> LivePieces(const std::vector<engine::Ref<T>>& pieces) {
    std::vector<T*> live;
    live.reserve(pieces.size());
    for (const engine::Ref<T>& piece : pieces) {
        if (T* alive = piece.Get(); alive != nullptr) {
            live.push_back(alive);
        }
    }
    return live;
}

const kit::Level* LevelToPlace() {
    if (LevelController::CurrentLevel == nullptr) {
        engine::Log::Error(kLogSource, "no level is being played: nothing to place");
    }
    return LevelController::CurrentLevel;
}

// One of the kit's bounce sounds, when the scene has its sound player.
void PlayBounce(void (kit::GameAudioController::*play)(float), float pitch) {
    if (LevelObjectsSpawner::instance == nullptr) {
        return;
    }
    if (auto* audio = kit::GameAudioController::Find(LevelObjectsSpawner::instance->scene());
        audio != nullptr) {
        (audio->*play)(pitch);
    }
}

// Transform tweens die with their object, so a completion always finds its piece alive.
void BounceIn(engine::Transform& piece, engine::Runtime& runtime) {
    engine::Transform* target = &piece;
    runtime.tweens()
        .ScaleLocal(piece, engine::Vector3(0.5f), LevelObjectsSpawner::kHalfScaleDuration)
        .OnComplete([target, &runtime] {
            runtime.tweens()
                .ScaleLocal(*target, engine::Vector3(1.0f), LevelObjectsSpawner::kFullScaleDuration)
                .SetEase(engine::Ease::OutBack);
        });
}

void BounceOut(engine::Transform& piece, engine::Runtime& runtime, std::function<void()> hidden) {
    engine::Transform* target = &piece;
    runtime.tweens()
        .ScaleLocal(piece, engine::Vector3(0.5f), LevelObjectsSpawner::kFullScaleDuration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([target, &runtime, hidden = std::move(hidden)] {
            runtime.tweens()
                .ScaleLocal(*target, engine::Vector3(0.0f), LevelObjectsSpawner::kHalfScaleDuration)
                .OnComplete(hidden);
        });
}

// What is left of a piece once it has shrunk away: a car is only disabled (it stays out of its
// pool), an obstacle stops its own motion and waits to be returned.
void PutAway(kit::MovableController& car) {
    car.gameObject().SetActive(false);
    car.transform().SetLocalScale(engine::Vector3(1.0f));
    car.Disable();
}

void PutAway(kit::ObstacleController& obstacle) {
    obstacle.gameObject().SetActive(false);
    obstacle.transform().SetLocalScale(engine::Vector3(1.0f));
    obstacle.StopAnimations();
}

// The pieces pop in one after another; with a `tail`, the routine then waits the stagger once
// more per piece plus the tail (cars), without one it ends after the last piece's wait. A skin
// change meanwhile destroys the pieces not yet popped in: those are passed over.
template <class Piece>
engine::Routine PopIn(std::vector<engine::Ref<Piece>> pieces, std::optional<float> tail) {
    const int count = static_cast<int>(pieces.size());
    const float wait = LevelObjectsSpawner::WaitDuration(count);
    for (int i = 0; i < count; ++i) {
        if (Piece* piece = pieces[static_cast<std::size_t>(i)].Get(); piece != nullptr) {
            BounceIn(piece->transform(), piece->runtime());
            PlayBounce(&kit::GameAudioController::PlayBounceSpawn,
                       LevelObjectsSpawner::BouncePitch(i, count));
        }
        co_await engine::WaitSeconds(wait);
    }
    if (tail) {
        co_await engine::WaitSeconds(wait * static_cast<float>(count) + *tail);
    }
}

// The pieces of `list` as it is now shrink away one after another; at the end `emptied` runs.
// A placement made meanwhile ends the routine (it is held in the spawner's slot), so nothing of
// the newer placement is touched. A piece that drove off meanwhile is already disabled: only
// pieces still standing are touched.
template <class Piece>
engine::Routine ShrinkAway(std::vector<engine::Ref<Piece>> list, void (*emptied)()) {
    const int count = static_cast<int>(list.size());
    const float wait = LevelObjectsSpawner::WaitDuration(count);
    for (int i = 0; i < count; ++i) {
        Piece* piece = list[static_cast<std::size_t>(i)].Get();
        if (piece != nullptr && piece->gameObject().activeSelf()) {
            engine::Ref<Piece> hidden(piece);
            BounceOut(piece->transform(), piece->runtime(), [hidden] {
                if (Piece* done = hidden.Get(); done != nullptr) {
                    PutAway(*done);
                }
            });
        }
        PlayBounce(&kit::GameAudioController::PlayBounceHide, LevelObjectsSpawner::BouncePitch(i, count));
        co_await engine::WaitSeconds(wait);
    }
    co_await engine::WaitSeconds(wait * static_cast<float>(count) + LevelObjectsSpawner::kBounceTail);
    emptied();
}
// The piece on a fresh copy from `pool`: nullptr when there is no pool or its copy has no such piece.
template <class Piece>
Piece* TakeFromPool(kit::LevelPoolHandler::Pool* pool) {
    engine::GameObject* object = pool != nullptr ? pool->GetPooledObject(true) : nullptr;
    return object != nullptr ? object->GetComponent<Piece>() : nullptr;
}

// Lists a fresh copy of each record's model. A piece is placed by its record at full size (an
// obstacle measures its footprint as it is placed), then shown at full size, or at none for a
// bounce-in. A pool that gives no piece is logged and that piece left out.
template <class Piece, class Records, class PoolOf>
void PlacePieces(const Records& records, PoolOf poolOf, bool scaled, const char* missing,
                 std::vector<engine::Ref<Piece>>& list) {
    for (const auto& record : records) {
        auto* piece = TakeFromPool<Piece>(poolOf(record));
        if (piece == nullptr) {
            engine::Log::Error(kLogSource, missing);
            continue;
        }
        piece->transform().SetLocalScale(engine::Vector3(1.0f));
        piece->Init(record);
        piece->transform().SetLocalScale(engine::Vector3(scaled ? 1.0f : 0.0f));
        list.emplace_back(piece);
    }
}

}  // namespace

std::vector<engine::Ref<kit::MovableController>> LevelObjectsSpawner::movables;
std::vector<engine::Ref<kit::ObstacleController>> LevelObjectsSpawner::obstacles;
std::map<kit::MovableObjectData, kit::MovableController::State> LevelObjectsSpawner::savedMovables;
engine::RoutineSlot LevelObjectsSpawner::carsOut_;
engine::RoutineSlot LevelObjectsSpawner::obstaclesOut_;

void LevelObjectsSpawner::ResetStatics() {
    movables.clear();
    obstacles.clear();
    savedMovables.clear();
    carsOut_.Stop();
    obstaclesOut_.Stop();
}

kit::LevelPoolHandler* LevelObjectsSpawner::Pools() {
    if (instance == nullptr || instance->poolHandler == nullptr) {
        engine::Log::Error(kLogSource, "no object pools in the scene");
        return nullptr;
    }
    return instance->poolHandler;
}

// [SECTION] Queries

kit::MovableController* LevelObjectsSpawner::GetCar(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= movables.size()) {
        return nullptr;
    }
    return movables[static_cast<std::size_t>(index)].Get();
}

int LevelObjectsSpawner::MovablesCount() {
    return static_cast<int>(movables.size());
}

int LevelObjectsSpawner::InMapCars() {
    return static_cast<int>(std::count_if(movables.begin(), movables.end(), [](const auto& car) {
        return car.Get() != nullptr && !car->isGoToFinish();
    }));
}

bool LevelObjectsSpawner::IsMovablesEmpty() {
    return movables.empty();
}

// [SECTION] Placement

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
    obstacles.clear();
    obstaclesOut_.Stop();
    const kit::Level* level = LevelToPlace();
    if (kit::LevelPoolHandler* pools = Pools(); level != nullptr && pools != nullptr) {
        PlacePieces(
            level->Obstacles(),
            [pools](const kit::ObstacleData& record) { return pools->GetObstaclePool(record.Obstacle()); },
            scaled, "an obstacle's pool gave no obstacle: it is left out", obstacles);
    }
}

void LevelObjectsSpawner::SpawnCars(bool scaled) {
    movables.clear();
    carsOut_.Stop();
    // Every car stands on its starting cell again: the moves of the try are gone.
    if (MoveUndo::instance != nullptr) {
        MoveUndo::instance->Forget();
    }
    const kit::Level* level = LevelToPlace();
    if (kit::LevelPoolHandler* pools = Pools(); level != nullptr && pools != nullptr) {
        PlacePieces(
            level->MovableObjects(),
            [pools](const kit::MovableObjectData& record) {
                return pools->GetMovablePool(record.MovableObject());
            },
            scaled, "a car's pool gave no car: it is left out", movables);
    }
}

engine::Routine LevelObjectsSpawner::SpawnBounceCars() {
    SpawnCars(false);
    return PopIn(movables, kBounceTail);
}

engine::Routine LevelObjectsSpawner::SpawnBounceObstacles() {
    SpawnObstacles(false);
    return PopIn(obstacles, std::nullopt);
}

engine::Routine LevelObjectsSpawner::HideBounceCars() {
    return carsOut_.Hold(ShrinkAway(movables, [] { movables.clear(); }));
}

engine::Routine LevelObjectsSpawner::HideBounceObstacles() {
    return obstaclesOut_.Hold(ShrinkAway(obstacles, [] {
        obstacles.clear();
        if (kit::LevelPoolHandler* pools = Pools(); pools != nullptr) {
            pools->ReturnObstaclesToPool();
        }
    }));
}

// [SECTION] Touch

void LevelObjectsSpawner::SetInteractables(const kit::MovableController* interactableCar) {
    for (kit::MovableController* car : LivePieces(movables)) {
        car->SetInteractable(car == interactableCar);
    }
}

void LevelObjectsSpawner::ResetInteractables() {
    for (kit::MovableController* car : LivePieces(movables)) {
        car->SetInteractable(true);
    }
}

// [SECTION] Removal

void LevelObjectsSpawner::RemoveCar(kit::MovableController& movable) {
    movables.erase(std::remove_if(movables.begin(), movables.end(),
                                  [&movable](const auto& car) { return car.Get() == &movable; }),
                   movables.end());
    movable.Disable();
}

void LevelObjectsSpawner::ReturnCar(kit::MovableController& movable) {
    if (IsListed(movable)) {
        return;
    }
    const kit::Level* level = LevelController::CurrentLevel;
    const auto placement = [level](const kit::MovableController* car) -> std::ptrdiff_t {
        if (level == nullptr || car == nullptr || car->Data() == nullptr) {
            return 0;
        }
        const auto& records = level->MovableObjects();
        return std::find(records.begin(), records.end(), *car->Data()) - records.begin();
    };
    const std::ptrdiff_t at = placement(&movable);
    const auto after = std::find_if(movables.begin(), movables.end(),
                                    [&](const auto& car) { return placement(car.Get()) > at; });
    movables.emplace(after, &movable);
    movable.gameObject().SetActive(true);
}

bool LevelObjectsSpawner::IsListed(const kit::MovableController& movable) {
    return std::any_of(movables.begin(), movables.end(),
                       [&movable](const auto& car) { return car.Get() == &movable; });
}

void LevelObjectsSpawner::DisableMovables() {
    for (kit::MovableController* car : LivePieces(movables)) {
        car->Disable();
    }
}

// [SECTION] Snapshots

void LevelObjectsSpawner::SaveCars() {
    savedMovables.clear();
    for (kit::MovableController* car : LivePieces(movables)) {
        if (const kit::MovableObjectData* data = car->Data(); data != nullptr) {
            savedMovables.insert_or_assign(*data, car->CreateState());
        }
        car->Disable();
    }
    movables.clear();
}

void LevelObjectsSpawner::RestoreCarsFromSave() {
    kit::LevelPoolHandler* pools = Pools();
    if (pools == nullptr) {
        return;
    }
    for (const auto& [record, state] : savedMovables) {
        auto* car = TakeFromPool<kit::MovableController>(pools->GetMovablePool(record.MovableObject()));
        if (car == nullptr) {
            engine::Log::Error(kLogSource, "a car's pool gave no car: a saved car is left out");
            continue;
        }
        car->Init(state, record);
        movables.emplace_back(car);
    }
}

float LevelObjectsSpawner::WaitDuration(int count) {
    if (count < 5) {
        return kFewPiecesWait;
    }
    return count <= 9 ? kSomePiecesWait : kManyPiecesWait;
}

float LevelObjectsSpawner::BouncePitch(int index, int count) {
    return 0.75f + 0.5f * static_cast<float>(index) / static_cast<float>(count);
}

void LevelObjectsSpawner::Awake() {
    engine::StaticResets::Register(&LevelObjectsSpawner::ResetStatics);
}

}  // namespace game
