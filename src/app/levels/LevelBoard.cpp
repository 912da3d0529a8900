/*
 * Converts between the level records of the kit and the boards and moves of the solver. BoardOf
 * builds the board, MoveOf and SolutionMoveOf translate a stored move each way, and MoveOfSwipe
 * and SwipeOf translate between a swipe on the screen and a move along the car's own axis. A car
 * is named by its index throughout, so the board must keep the cars in the level's order.
 */
#include "app/levels/LevelBoard.h"

#include "solver/Car.h"
#include "solver/Footprint.h"

namespace levels {

solver::Board BoardOf(const kit::Level& level) {
    solver::Board board;
    board.width = level.Size().x;
    board.height = level.Size().y;
    // The loader has checked every angle, so each footprint exists.
    for (const kit::ObstacleData& obstacle : level.Obstacles()) {
        const kit::Vector2Int size = obstacle.Obstacle().Size();
        board.obstacles.push_back(*solver::Footprint(
            size.x, size.y, {obstacle.Position().x, obstacle.Position().y}, obstacle.Angle()));
    }
    for (const kit::MovableObjectData& car : level.MovableObjects()) {
        const kit::Vector2Int size = car.MovableObject().Size();
        board.AddCar(*solver::PlaceCar(size.x, size.y, {car.Position().x, car.Position().y}, car.Angle()));
    }
    return board;
}

solver::Move MoveOf(const kit::SolutionMove& move) {
    return solver::Move{move.car, move.direction == kit::MoveDirection::Forward
                                      ? solver::Direction::Forward
                                      : solver::Direction::Backward};
}

kit::SolutionMove SolutionMoveOf(const solver::Move& move) {
    return kit::SolutionMove{move.carIndex, move.direction == solver::Direction::Forward
                                                ? kit::MoveDirection::Forward
                                                : kit::MoveDirection::Backward};
}

// Gives nullopt for a car index out of range, a car no longer on the lot, or a swipe across the
// car's axis.
std::optional<solver::Move> MoveOfSwipe(const solver::Board& board,
                                        const kit::TutorialInfo::TutorialStep& step) {
    if (step.carId < 0 || step.carId >= static_cast<int>(board.cars.size()) ||
        !board.cars[static_cast<size_t>(step.carId)].onLot) {
        return std::nullopt;
    }
    const solver::Car& car = board.cars[static_cast<size_t>(step.carId)].car;
    const bool horizontal =
        step.direction == kit::SwipeDirection::Left || step.direction == kit::SwipeDirection::Right;
    if (horizontal != (car.axis == solver::Axis::X)) {
        return std::nullopt;
    }
    // Right and Down count as +1, Left and Top as -1. A car on the X axis with forwardSign -1 that
    // is swiped Left has sign -1, which equals its forwardSign, so the move is Forward.
    const int sign =
        (step.direction == kit::SwipeDirection::Right || step.direction == kit::SwipeDirection::Down) ? 1
                                                                                                      : -1;
    return solver::Move{step.carId,
                        sign == car.forwardSign ? solver::Direction::Forward : solver::Direction::Backward};
}

// The inverse of MoveOfSwipe, but carIndex is not checked here and must be valid.
kit::SwipeDirection SwipeOf(const solver::Board& board, const solver::Move& move) {
    const solver::Car& car = board.cars[static_cast<size_t>(move.carIndex)].car;
    const int sign = solver::DirectionSign(car, move.direction);
    if (car.axis == solver::Axis::X) {
        return sign > 0 ? kit::SwipeDirection::Right : kit::SwipeDirection::Left;
    }
    return sign > 0 ? kit::SwipeDirection::Down : kit::SwipeDirection::Top;
}

}  // namespace levels
