/*
 * Turns a generated level into a JSON object and returns it as text without line breaks. Pieces
 * writes obstacles and cars in the same form, and the solution names each car by its index, so the
 * order of the cars must not change on the way.
 */
#include "app/levels/LevelJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace levels {

namespace {

nlohmann::json Pieces(const std::vector<solver::Placement>& placements) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const solver::Placement& p : placements) {
        // The list starts with a number, so the library makes it an array: model, x, y, angle.
        pieces.push_back({p.model, p.reference.x, p.reference.y, p.angle});
    }
    return pieces;
}

}  // namespace

std::string GeneratedLevelJson(const solver::GeneratedLevel& level) {
    const solver::Difficulty& d = level.difficulty;
    nlohmann::json entry;
    entry["size"] = {level.board.width, level.board.height};
    entry["obstacles"] = Pieces(level.obstacles);
    entry["movableObjects"] = Pieces(level.cars);
    entry["optimalMoves"] = level.solution.OptimalMoves();
    nlohmann::json solution = nlohmann::json::array();
    for (const solver::Move& move : level.solution.moves) {
        solution.push_back(
            {move.carIndex, move.direction == solver::Direction::Forward ? "forward" : "backward"});
    }
    entry["solution"] = solution;
    // Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and is stored as 12.3.
    entry["difficulty"] = std::round(d.score * 10.0) / 10.0;
    // Pairs that begin with a string make this an object.
    entry["measures"] = {{"stops", d.stopMoves},
                         {"waves", d.exitWaves},
                         {"order", d.forcedOrder},
                         {"groups", d.stuckGroups},
                         {"narrow", d.forcedMoves},
                         {"deadEnds", d.deadEndMoves},
                         {"wasteful", d.wastefulMoves},
                         {"reachable", d.reachableStates},
                         {"states", level.solution.statesExplored}};
    return entry.dump();
}

}  // namespace levels
