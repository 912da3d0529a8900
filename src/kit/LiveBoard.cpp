#include "kit/LiveBoard.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "kit/Level.h"
#include "kit/LevelBoard.h"
#include "kit/MovableController.h"
#include "kit/MovableObjectData.h"

#include <cmath>

namespace kit {

namespace {

// How far a resting car may stand from a whole cell: a car snaps to the grid when it stops, so
// anything more is a car still moving or knocked off its line.
constexpr float kOffGrid = 0.2f;
// How far into the lot a car on its way out may still reach and count as gone.
constexpr float kOnLotOverlap = 0.05f;

int WholeCells(float distance, bool& onGrid) {
    const float cells = std::round(distance);
    onGrid = onGrid && std::fabs(distance - cells) <= kOffGrid;
    return static_cast<int>(cells);
}

}  // namespace

bool FullSize(const engine::Transform& piece) {
    return glm::all(glm::epsilonEqual(piece.LocalScale(), engine::Vector3(1.0f), 1e-3f));
}

bool CarsAtRest(const Level& level, const std::vector<engine::Ref<MovableController>>& live) {
    // The lot in the world: cell (x, y) spans x .. x+1 and z = rows-y-1 .. rows-y.
    const Vector2Int size = level.Size();
    const engine::Bounds lot{{0.0f, -1.0f, 0.0f},
                             {static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)}};
    for (const engine::Ref<MovableController>& ref : live) {
        const MovableController* car = ref.Get();
        if (car == nullptr) {
            continue;
        }
        if (!car->isGoToFinish()) {
            // Still bouncing in: a small box that a press may miss and a drive may slip past.
            if (car->IsMoving() || car->IsInCollisionBump() || !FullSize(car->transform())) {
                return false;
            }
            continue;
        }
        const auto* box = car->gameObject().GetComponent<engine::Collider>();
        if (box == nullptr || box->bounds().Overlaps(lot, kOnLotOverlap)) {
            return false;
        }
    }
    return true;
}

LiveBoard ReadLiveBoard(const Level& level, const std::vector<engine::Ref<MovableController>>& live) {
    LiveBoard result;
    result.board = BoardOf(level);
    const std::vector<MovableObjectData>& placements = level.MovableObjects();
    result.cars.assign(placements.size(), nullptr);
    for (solver::BoardCar& car : result.board.cars) {
        car.onLot = false;
    }
    for (const engine::Ref<MovableController>& ref : live) {
        MovableController* car = ref.Get();
        if (car == nullptr || car->isGoToFinish() || car->Data() == nullptr) {
            continue;
        }
        const MovableObjectData& data = *car->Data();
        size_t index = 0;
        while (index < placements.size() && !(placements[index] == data)) {
            ++index;
        }
        if (index == placements.size()) {
            result.error = "a car on the lot that the level does not place";
            return result;
        }
        const engine::Vector3 placed = MovableController::GridToWorld(
            data.MovableObject().Size(), data.Position(), data.Angle(), level.Size());
        const engine::Vector3 driven = car->transform().Position() - placed;
        bool onGrid = true;
        // World x is grid x; world z grows the other way from grid y.
        const int dx = WholeCells(driven.x, onGrid);
        const int dy = -WholeCells(driven.z, onGrid);
        if (!onGrid) {
            result.error = "car " + std::to_string(index) + " stands between cells";
            return result;
        }
        solver::BoardCar& boardCar = result.board.cars[index];
        boardCar.car.rect.minX += dx;
        boardCar.car.rect.maxX += dx;
        boardCar.car.rect.minY += dy;
        boardCar.car.rect.maxY += dy;
        boardCar.onLot = true;
        result.cars[index] = car;
    }
    if (std::string error = solver::BoardError(result.board); !error.empty()) {
        result.error = "the cars as they stand make no board: " + error;
    }
    return result;
}

}  // namespace kit
