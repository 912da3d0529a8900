#include "solver/Canonical.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace solver {

namespace {

std::string RectText(const CellRect& rect) {
    return std::to_string(rect.minX) + "," + std::to_string(rect.minY) + "," + std::to_string(rect.maxX) +
           "," + std::to_string(rect.maxY);
}

}  // namespace

std::string CanonicalForm(const Board& board) {
    // Obstacles count by the cells they cover on the lot: two single cells side by side block
    // exactly what one two-cell obstacle there blocks, and cells past the edge block nothing.
    std::vector<std::pair<int, int>> obstacleCells;
    for (const CellRect& obstacle : board.obstacles) {
        for (int y = std::max(0, obstacle.minY); y <= std::min(board.height - 1, obstacle.maxY); ++y) {
            for (int x = std::max(0, obstacle.minX); x <= std::min(board.width - 1, obstacle.maxX); ++x) {
                obstacleCells.emplace_back(y, x);
            }
        }
    }
    std::sort(obstacleCells.begin(), obstacleCells.end());
    obstacleCells.erase(std::unique(obstacleCells.begin(), obstacleCells.end()), obstacleCells.end());
    std::vector<std::string> cars;
    for (const BoardCar& entry : board.cars) {
        if (entry.onLot) {
            const Car& car = entry.car;
            cars.push_back(RectText(car.rect) + (car.axis == Axis::X ? "x" : "y"));
        }
    }
    std::sort(cars.begin(), cars.end());
    std::string text = std::to_string(board.width) + "x" + std::to_string(board.height) + "|";
    for (const auto& [y, x] : obstacleCells) {
        text += std::to_string(x) + "," + std::to_string(y) + ";";
    }
    text += "|";
    for (const std::string& car : cars) {
        text += car + ";";
    }
    return text;
}

}  // namespace solver
