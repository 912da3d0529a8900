#pragma once
// The puzzle as the solver sees it: a grid, obstacles that never move and the cars still on the lot.
//
// Car indices are the level's own car order and stay stable while cars leave: a car that has left
// stays in `cars` with `onLot` false, so a move names the same car before and after others left.

#include "solver/Car.h"
#include "solver/Footprint.h"

#include <string>
#include <vector>

namespace solver {

// The widest and deepest lot the game plays and the solver takes: twice the shipped lots, and far
// from the sizes whose cell counts would overflow a search's grid.
inline constexpr int kMaxBoardSide = 30;

struct BoardCar {
    Car car;
    bool onLot = true;
    friend bool operator==(const BoardCar&, const BoardCar&) = default;
};

struct Board {
    int width = 0;
    int height = 0;
    std::vector<CellRect> obstacles;
    std::vector<BoardCar> cars;

    void AddCar(const Car& car) { cars.push_back(BoardCar{car, true}); }
    int CarsOnLot() const;
    bool IsWon() const { return CarsOnLot() == 0; }
    // True when no obstacle and no car on the lot other than car `ignoreCar` covers a cell of `rect`.
    // Inline: every step of a slide asks it.
    bool IsFree(const CellRect& rect, int ignoreCar) const {
        for (const CellRect& obstacle : obstacles) {
            if (obstacle.Overlaps(rect)) {
                return false;
            }
        }
        for (size_t i = 0; i < cars.size(); ++i) {
            if (static_cast<int>(i) != ignoreCar && cars[i].onLot && cars[i].car.rect.Overlaps(rect)) {
                return false;
            }
        }
        return true;
    }
    friend bool operator==(const Board&, const Board&) = default;
};

// Why a board cannot be played, or an empty string when it can: the grid must have a positive size,
// every car must lie inside it, and no two pieces may share a cell. Obstacles may reach past the
// grid (only their cells on the lot count), but they may not cover a car.
std::string BoardError(const Board& board);

}  // namespace solver
