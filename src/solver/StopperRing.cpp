/*
 * Builds the ring from a small text pattern: each cell is mirrored, turned and shifted to the
 * corner, then becomes a one-cell obstacle or widens the bounding rectangle of its car. The cars'
 * axes are read from the finished rectangles, so they follow the turn.
 */
#include "solver/StopperRing.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace solver {

namespace {

constexpr int kWidth = 6;
constexpr int kHeight = 5;
constexpr std::array<std::string_view, kHeight> kPattern = {".#....", ".S.HH#", ".S..V.", "#XXXV.", "....#."};
constexpr std::string_view kCars = "SHVX";

// Where a cell of the pattern goes, before the corner offset.
Cell Turn(Cell cell, int quarterTurns, bool mirrored) {
    int x = mirrored ? kWidth - 1 - cell.x : cell.x;
    int y = cell.y;
    int width = kWidth;
    int height = kHeight;
    // Width and height swap after each turn because the next one needs the turned box: cell (1, 0)
    // goes to (4, 1) in a box 5 wide and 6 high.
    for (int turn = 0; turn < quarterTurns; ++turn) {
        // A quarter turn clockwise on the screen, with y growing downward the screen.
        const int turnedX = height - 1 - y;
        y = x;
        x = turnedX;
        std::swap(width, height);
    }
    return Cell{x, y};
}

CellRect Grow(const CellRect& rect, Cell cell) {
    return CellRect{std::min(rect.minX, cell.x), std::min(rect.minY, cell.y), std::max(rect.maxX, cell.x),
                    std::max(rect.maxY, cell.y)};
}

}  // namespace

RingPieces StopperRing(int quarterTurns, bool mirrored, Cell corner) {
    // Brings any count into 0..3, negative ones too: -1 becomes 3.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    RingPieces ring;
    ring.width = turns % 2 == 0 ? kWidth : kHeight;
    ring.height = turns % 2 == 0 ? kHeight : kWidth;
    std::array<CellRect, kCars.size()> bodies;
    // Inside-out rectangles, so the first cell added sets all four bounds.
    bodies.fill(CellRect{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const char piece = kPattern[static_cast<size_t>(y)][static_cast<size_t>(x)];
            Cell cell = Turn(Cell{x, y}, turns, mirrored);
            cell = Cell{cell.x + corner.x, cell.y + corner.y};
            if (piece == '#') {
                ring.obstacles.push_back(CellRect{cell.x, cell.y, cell.x, cell.y});
            } else if (const size_t car = kCars.find(piece); car != std::string_view::npos) {
                // The letter's place in kCars is the car's index, which fixes the output order.
                bodies[car] = Grow(bodies[car], cell);
            }
        }
    }
    for (const CellRect& body : bodies) {
        Car car;
        car.rect = body;
        car.axis = body.Width() > body.Height() ? Axis::X : Axis::Y;
        car.forwardSign = -1;
        ring.cars.push_back(car);
    }
    return ring;
}

}  // namespace solver
