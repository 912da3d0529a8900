/*
 * Finds a shortest solution by trying boards in order of their distance from the start. The
 * frontier hands out boards first in, first out, while visited holds each state found with the
 * move and the state it came from; walking those links back from the first cleared board gives the
 * moves.
 */
#include "solver/ReferenceSolver.h"

#include <deque>
#include <map>
#include <utility>

namespace solver {

namespace {

// A board state as the list of lower corners of the cars, (−1, −1) for a car that has left.
using Key = std::vector<std::pair<int, int>>;

// Cars that left all get the same pair, so boards that differ only in where a car stood when it
// drove out count as one state.
Key KeyOf(const Board& board) {
    Key key;
    for (const BoardCar& entry : board.cars) {
        key.emplace_back(entry.onLot ? entry.car.rect.minX : -1, entry.onLot ? entry.car.rect.minY : -1);
    }
    return key;
}

}  // namespace

SolveResult SolveBreadthFirst(const Board& board, const SolveLimits& limits) {
    SolveResult result;
    result.error = BoardError(board);
    if (!result.error.empty()) {
        result.status = SolveStatus::InvalidBoard;
        return result;
    }
    struct Visit {
        Key parent;
        Move move;
    };
    std::map<Key, Visit> visited;
    std::deque<Board> frontier;
    // The start has no parent; the walk back stops at its key, so this empty Visit is not read.
    visited.emplace(KeyOf(board), Visit{});
    frontier.push_back(board);
    while (!frontier.empty()) {
        const Board current = frontier.front();
        frontier.pop_front();
        if (current.IsWon()) {
            Key key = KeyOf(current);
            const Key start = KeyOf(board);
            while (key != start) {
                const Visit& visit = visited.at(key);
                result.moves.insert(result.moves.begin(), visit.move);
                key = visit.parent;
            }
            result.status = SolveStatus::Solved;
            result.statesExplored = static_cast<int64_t>(visited.size());
            return result;
        }
        const Key currentKey = KeyOf(current);
        for (int car = 0; car < static_cast<int>(current.cars.size()); ++car) {
            for (Direction direction : {Direction::Forward, Direction::Backward}) {
                Board next = current;
                const Move move{car, direction};
                const MoveOutcome outcome = ApplyMove(next, move);
                // Blocked changes nothing and Invalid means the car has already left, so neither
                // gives a new state.
                if (outcome != MoveOutcome::Slid && outcome != MoveOutcome::Left) {
                    continue;
                }
                if (visited.emplace(KeyOf(next), Visit{currentKey, move}).second) {
                    // The start counts too: with maxStates 10 the search gives up on storing the
                    // eleventh state.
                    if (static_cast<int64_t>(visited.size()) > limits.maxStates) {
                        result.status = SolveStatus::GaveUp;
                        result.statesExplored = static_cast<int64_t>(visited.size());
                        return result;
                    }
                    frontier.push_back(std::move(next));
                }
            }
        }
    }
    result.status = SolveStatus::Unsolvable;
    result.statesExplored = static_cast<int64_t>(visited.size());
    return result;
}

}  // namespace solver
