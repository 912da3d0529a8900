#include "solver/Car.h"

namespace solver {

void Car::SetLane(int lane) {
    const int shift = lane - Lane();
    int& low = axis == Axis::X ? rect.minX : rect.minY;
    int& high = axis == Axis::X ? rect.maxX : rect.maxY;
    low += shift;
    high += shift;
}

CellRect Car::SliceAt(int along) const {
    CellRect slice = rect;
    int& low = axis == Axis::X ? slice.minX : slice.minY;
    int& high = axis == Axis::X ? slice.maxX : slice.maxY;
    low = high = along;
    return slice;
}

std::optional<Car> PlaceCar(int across, int along, Cell reference, int angleDegrees) {
    const std::optional<int> turn = NormalizeQuarterTurn(angleDegrees);
    const std::optional<CellRect> rect = Footprint(across, along, reference, angleDegrees);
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
