/*
 * Rebuilds a solver board as a physics scene, swipes its cars and reads the result back as grid
 * cells. The constructor sets up physics, hooks and environment, Place then adds the pieces, and
 * after that each move is a Swipe, a Settle and a look at CellsOf. Cars are stored in the order of
 * board.cars, so a solver index names the same car here. Grid y grows downward while world z grows
 * upward, and both Swipe and CellsOf have to turn one into the other.
 */
#include "kit/VehicleLot.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/EnvironmentFixture.h"
#include "kit/EnvironmentHooks.h"
#include "kit/GameConfigurationsLoader.h"
#include "kit/MovableObjectData.h"
#include "kit/ObstacleController.h"
#include "kit/ObstacleData.h"
#include "solver/Footprint.h"

namespace kit::test {

namespace {

// The placement angle that gives the solver car its axis and nose.
int QuarterTurnOf(const solver::Car& car) {
    // Angle 0 has the nose towards smaller grid y, which is up on the screen. From there 90 points
    // to +x, 180 down and 270 to -x.
    if (car.axis == solver::Axis::Y) {
        return car.forwardSign < 0 ? 0 : 180;
    }
    return car.forwardSign > 0 ? 90 : 270;
}

Vector2Int ToKit(solver::Cell cell) {
    return {cell.x, cell.y};
}

}  // namespace

engine::Vector3 FakeLevelHooks::GetFinishPosition(const engine::GameObject& road) const {
    return environment->GetFinishPosition(road);
}

// True when another car finishing on the same road is nearer to the end and within closeDistance
// of this one. With closeDistance 3, a car 10 from the end and another 8 from it, 2 apart, the
// rear car gets true and the front one false. At equal distances neither does.
bool FakeLevelHooks::IsOtherFinishingMovableClose(const MovableController& car) const {
    // The road is dereferenced here, so the car must already have one.
    const engine::Vector3 end = GetFinishPosition(*car.Road());
    const float left = glm::length(end - car.transform().Position());
    for (const MovableController* other : cars) {
        if (other == &car || !other->IsFinishing() || other->Road() != car.Road()) {
            continue;
        }
        const engine::Vector3 at = other->transform().Position();
        if (glm::length(end - at) < left && glm::length(at - car.transform().Position()) < closeDistance) {
            // Counts only the true answers, so a test can tell whether this case came up.
            ++closeAnswers;
            return true;
        }
    }
    return false;
}

void FakeLevelHooks::MovableFinished(MovableController& car) {
    finished.push_back(&car);
    car.Disable();
}

// A car on its way to the finish no longer counts, even while its object is still active.
int FakeLevelHooks::InMapCars() const {
    int count = 0;
    for (const MovableController* car : cars) {
        if (car->gameObject().activeSelf() && !car->isGoToFinish()) {
            ++count;
        }
    }
    return count;
}

VehicleLot::VehicleLot() {
    engine::PhysicsWorld::Install(runtime_);
    auto hooks = std::make_unique<FakeLevelHooks>();
    // Taken before the move below hands ownership to the services; the object stays at the same
    // address.
    fakeHooks_ = hooks.get();
    runtime_.services().Add<LevelHooks>(std::move(hooks));
    runtime_.services().Add<EnvironmentHooks>(std::make_unique<RecordingEnvironmentHooks>());
    // Defaults only: a test may replace them through hooks() before it calls Place.
    fakeHooks_->configurations = GameConfigurationsLoader::BuiltIn();
    environment_ = &EnvironmentController::CreateObject(runtime_.scene(), nullptr, 1);
    fakeHooks_->environment = environment_;
}

void VehicleLot::Place(const solver::Board& board) {
    engine::Scene& scene = runtime_.scene();
    fakeHooks_->size = {board.width, board.height};
    // Only the min corner is read, so each obstacle is taken to be a single cell.
    for (const solver::CellRect& cell : board.obstacles) {
        engine::GameObject& object =
            ObstacleController::CreateObject(scene, nullptr, cellObstacle_, "obstacle", ObstacleMotion::None);
        object.GetComponent<ObstacleController>()->Init(
            ObstacleData(cellObstacle_, {cell.minX, cell.minY}, 0));
    }
    for (const solver::BoardCar& entry : board.cars) {
        const solver::Car& car = entry.car;
        const int turn = QuarterTurnOf(car);
        // Allocated on its own so that its address holds when it moves into carModels_ and when
        // that vector grows.
        auto model = std::make_unique<MovableObject>();
        model->size = {1, car.Length()};
        engine::GameObject& object = MovableController::CreateObject(scene, nullptr, *model, "car");
        MovableController& controller = *object.GetComponent<MovableController>();
        // The solver keeps a rectangle, the kit a reference cell plus an angle. Swipe goes the
        // other way with PlaceCar.
        controller.Init(MovableObjectData(*model, ToKit(solver::ReferenceCorner(car.rect, turn)), turn));
        fakeHooks_->cars.push_back(&controller);
        carModels_.push_back(std::move(model));
    }
    // Carries just the size, with empty lists, because the pieces were created above.
    level_ = std::make_unique<Level>(fakeHooks_->size, std::vector<ObstacleData>{},
                                     std::vector<MovableObjectData>{});
    environment_->Init(*level_, false);
    // Runs one frame, so the new objects have been through an update before the first swipe.
    runtime_.advance(runtime_.frameTime());
}

void VehicleLot::Swipe(int index, solver::Direction direction) {
    MovableController& car = Car(index);
    // Axis and nose never change, so the placement record tells them wherever the car now is.
    const solver::Car placed =
        *solver::PlaceCar(1, car.Data()->MovableObject().Size().y,
                          {car.Data()->Position().x, car.Data()->Position().y}, car.Data()->Angle());
    // The sign is along the grid axis, not relative to the nose: Forward for a car facing up gives
    // -1.
    const int sign = solver::DirectionSign(placed, direction);
    // Screen right is world +x = grid +x; screen up is world +z = grid -y. The delta is the
    // press minus the finger: a finger going down (grid +y) gives a positive y.
    const float swipe = 120.0f;
    // The 7 is a slight sideways drift, far smaller than the 120 along the car's axis. A car
    // facing up and sent Forward gets y = -120, a finger going up; one sent towards +x gets x =
    // -120, a finger going right.
    if (placed.axis == solver::Axis::Y) {
        car.TryMove({7.0f, sign > 0 ? swipe : -swipe});
    } else {
        car.TryMove({sign > 0 ? -swipe : swipe, 7.0f});
    }
}

bool VehicleLot::Settle(double maxSeconds) {
    // Rounded up, so the time limit is never cut short: 1 s at 0.3 s a frame gives 4 frames.
    const int frames = static_cast<int>(std::ceil(maxSeconds / runtime_.frameTime()));
    return runtime_.StepUntil(frames, [this] {
        // Inactive cars are skipped, as they have nothing left to finish. A bump and a drive to
        // the finish are asked about separately from IsMoving, so that neither is taken for rest.
        for (const MovableController* car : fakeHooks_->cars) {
            if (car->gameObject().activeSelf() &&
                (car->IsMoving() || car->IsInCollisionBump() || car->IsFinishing())) {
                return false;
            }
        }
        return true;
    });
}

// Gives the cells the car covers now, or nothing once its object is inactive. Rounding hides small
// physics errors, so a caller who cares about exact alignment must check the position as well.
std::optional<solver::CellRect> VehicleLot::CellsOf(int index) {
    MovableController& car = Car(index);
    if (!car.gameObject().activeSelf()) {
        return std::nullopt;
    }
    const engine::Vector3 at = car.transform().Position();
    const float length = static_cast<float>(car.Data()->MovableObject().Size().y);
    const int rows = fakeHooks_->size.y;
    const bool alongZ = car.Data()->Angle() % 180 == 0;
    // World x is grid x; world z of row y spans rows - y - 1 .. rows - y.
    const float halfX = alongZ ? 0.5f : length * 0.5f;
    const float halfZ = alongZ ? length * 0.5f : 0.5f;
    // The position is the car's centre, and the edges are rounded to grid lines. With 6 rows, a
    // car of length 2 along z at x 1.5, z 4 has edges 1 and 2 in x, 3 and 5 in z. That gives minX
    // 1, maxX 2 - 1 = 1, minY 6 - 5 = 1 and maxY 6 - 3 - 1 = 2; the max sides subtract one because
    // the rectangle includes its last cell.
    const int minX = static_cast<int>(std::lround(at.x - halfX));
    const int maxX = static_cast<int>(std::lround(at.x + halfX)) - 1;
    const int minY = rows - static_cast<int>(std::lround(at.z + halfZ));
    const int maxY = rows - static_cast<int>(std::lround(at.z - halfZ)) - 1;
    return solver::CellRect{minX, minY, maxX, maxY};
}

}  // namespace kit::test
