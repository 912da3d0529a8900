/*
 * Converts between level records and solver types. Cars are added to the board in level order, so
 * a car's position in the level serves as its index in moves and tutorial steps, and no lookup
 * table is needed. Directions need more care: a move is relative to the car's front, a swipe to
 * the screen.
 */
#include "kit/LevelBoard.h"

#include "solver/Car.h"
#include "solver/Footprint.h"

namespace kit {

solver::Board BoardOf(const Level& level) {
    solver::Board board;
    board.width = level.Size().x;
    board.height = level.Size().y;
    // The loader has checked every angle, so each footprint exists.
    for (const ObstacleData& obstacle : level.Obstacles()) {
        const Vector2Int size = obstacle.Obstacle().Size();
        board.obstacles.push_back(*solver::Footprint(
            size.x, size.y, {obstacle.Position().x, obstacle.Position().y}, obstacle.Angle()));
    }
    for (const MovableObjectData& car : level.MovableObjects()) {
        const Vector2Int size = car.MovableObject().Size();
        board.AddCar(*solver::PlaceCar(size.x, size.y, {car.Position().x, car.Position().y}, car.Angle()));
    }
    return board;
}

solver::Move MoveOf(const SolutionMove& move) {
    return solver::Move{move.car, move.direction == MoveDirection::Forward ? solver::Direction::Forward
                                                                           : solver::Direction::Backward};
}

SolutionMove SolutionMoveOf(const solver::Move& move) {
    return SolutionMove{move.carIndex, move.direction == solver::Direction::Forward
                                           ? MoveDirection::Forward
                                           : MoveDirection::Backward};
}

std::optional<solver::Move> MoveOfSwipe(const solver::Board& board, const TutorialInfo::TutorialStep& step) {
    // The index is checked before it is used, and a car that has already left the lot has no move.
    if (step.carId < 0 || step.carId >= static_cast<int>(board.cars.size()) ||
        !board.cars[static_cast<size_t>(step.carId)].onLot) {
        return std::nullopt;
    }
    const solver::Car& car = board.cars[static_cast<size_t>(step.carId)].car;
    const bool horizontal = step.direction == SwipeDirection::Left || step.direction == SwipeDirection::Right;
    if (horizontal != (car.axis == solver::Axis::X)) {
        return std::nullopt;
    }
    // Right and Down are the growing directions of x and y. For a car along X with forwardSign -1,
    // a swipe to the right gives sign 1, which differs, so the car moves backward.
    const int sign =
        (step.direction == SwipeDirection::Right || step.direction == SwipeDirection::Down) ? 1 : -1;
    return solver::Move{step.carId,
                        sign == car.forwardSign ? solver::Direction::Forward : solver::Direction::Backward};
}

// Unlike MoveOfSwipe this does not check the index, so move.carIndex must name a car of `board`.
SwipeDirection SwipeOf(const solver::Board& board, const solver::Move& move) {
    const solver::Car& car = board.cars[static_cast<size_t>(move.carIndex)].car;
    const int sign = solver::DirectionSign(car, move.direction);
    if (car.axis == solver::Axis::X) {
        return sign > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    }
    return sign > 0 ? SwipeDirection::Down : SwipeDirection::Top;
}

}  // namespace kit
