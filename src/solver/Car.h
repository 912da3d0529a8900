#pragma once
// A car on the solver's board: the cells it covers, the grid axis it drives along and which way
// along that axis its nose points.
//
// A car never leaves its line: a move changes only its coordinate along `axis`. "Forward" is the
// way the nose points; at placement angle 0 that is toward grid row 0 (−y), at 90 toward +x, at 180
// toward +y and at 270 toward −x.

#include "solver/Footprint.h"

#include <optional>

namespace solver {

enum class Axis { X, Y };

struct Car {
    CellRect rect;
    Axis axis = Axis::Y;
    int forwardSign = -1;  // +1 or −1 along `axis`

    // Length along the axis of travel.
    int Length() const { return axis == Axis::X ? rect.Width() : rect.Height(); }
    // The car's lowest coordinate along its axis: the one number a move changes.
    int Lane() const { return axis == Axis::X ? rect.minX : rect.minY; }
    // Moves the car along its axis so that its lowest coordinate is `lane`.
    void SetLane(int lane) {
        const int shift = lane - Lane();
        (axis == Axis::X ? rect.minX : rect.minY) += shift;
        (axis == Axis::X ? rect.maxX : rect.maxY) += shift;
    }
    // The cells across the car's line at coordinate `along` of its axis (inline: a slide asks for
    // one at every step).
    CellRect SliceAt(int along) const {
        return axis == Axis::X ? CellRect{along, rect.minY, along, rect.maxY}
                               : CellRect{rect.minX, along, rect.maxX, along};
    }
    friend bool operator==(const Car&, const Car&) = default;
};

// The car a model of `across` × `along` cells becomes when placed at `reference` turned by
// `angleDegrees`; nothing when the angle is not a multiple of 90 degrees.
std::optional<Car> PlaceCar(int across, int along, Cell reference, int angleDegrees);

}  // namespace solver
