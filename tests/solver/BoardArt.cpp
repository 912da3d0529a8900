/*
 * Turns rows of text into a Board. Obstacles are collected first; then the grid is searched once
 * for each entry of `noses`, and the box around that letter's cells becomes a car.
 */
#include "solver/BoardArt.h"

#include <algorithm>
#include <stdexcept>

namespace solver::test {

Board BoardFromArt(const std::vector<std::string>& rows, const std::vector<std::pair<char, char>>& noses) {
    Board board;
    board.height = static_cast<int>(rows.size());
    // Row 0 sets the width, so later rows must be at least as long.
    board.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') {
                board.obstacles.push_back(CellRect{x, y, x, y});
            }
        }
    }
    for (const auto& [letter, nose] : noses) {
        // Starts inside out so that the first match sets all four edges: for "AA." it goes from
        // {3, 1, -1, -1} to {0, 0, 0, 0}, then {0, 0, 1, 0}. A maxX still at -1 means no match.
        CellRect rect{board.width, board.height, -1, -1};
        for (int y = 0; y < board.height; ++y) {
            for (int x = 0; x < board.width; ++x) {
                if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == letter) {
                    rect = CellRect{std::min(rect.minX, x), std::min(rect.minY, y), std::max(rect.maxX, x),
                                    std::max(rect.maxY, y)};
                }
            }
        }
        if (rect.maxX < 0) {
            throw std::invalid_argument(std::string("no car drawn for ") + letter);
        }
        Car car;
        car.rect = rect;
        car.axis = (nose == '<' || nose == '>') ? Axis::X : Axis::Y;
        car.forwardSign = (nose == '>' || nose == 'v') ? 1 : -1;
        board.AddCar(car);
    }
    return board;
}

}  // namespace solver::test
