#include "solver/Canonical.h"

#include <algorithm>
#include <vector>

namespace solver {

namespace {

std::string RectText(const CellRect& rect) {
    return std::to_string(rect.minX) + "," + std::to_string(rect.minY) + "," + std::to_string(rect.maxX) + "," +
           std::to_string(rect.maxY);
}

}  // namespace

std::string CanonicalForm(const Board& board) {
    std::vector<std::string> obstacles;
    for (const CellRect& obstacle : board.obstacles) {
        obstacles.push_back(RectText(obstacle));
    }
    std::vector<std::string> cars;
    for (const BoardCar& entry : board.cars) {
        if (entry.onLot) {
            const Car& car = entry.car;
            cars.push_back(RectText(car.rect) + (car.axis == Axis::X ? "x" : "y"));
        }
    }
    std::sort(obstacles.begin(), obstacles.end());
    std::sort(cars.begin(), cars.end());
    std::string text = std::to_string(board.width) + "x" + std::to_string(board.height) + "|";
    for (const std::string& obstacle : obstacles) {
        text += obstacle + ";";
    }
    text += "|";
    for (const std::string& car : cars) {
        text += car + ";";
    }
    return text;
}

}  // namespace solver
