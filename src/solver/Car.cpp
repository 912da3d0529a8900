/*
 * Combines the footprint's cells with an axis and sign taken from the normalized angle, so −90 and
 * 270 give equal cars.
 */
#include "solver/Car.h"

namespace solver {

std::optional<Car> PlaceCar(int across, int along, Cell reference, int angleDegrees) {
    const std::optional<int> turn = NormalizeQuarterTurn(angleDegrees);
    const std::optional<CellRect> rect = Footprint(across, along, reference, angleDegrees);
    // Both are empty for the same angles, so this check covers both dereferences below.
    if (!turn || !rect) {
        return std::nullopt;
    }
    Car car;
    car.rect = *rect;
    car.axis = TravelsAlongX(*turn) ? Axis::X : Axis::Y;
    car.forwardSign = (*turn == 90 || *turn == 180) ? 1 : -1;
    return car;
}

}  // namespace solver
