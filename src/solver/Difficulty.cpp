#include "solver/Difficulty.h"

#include "solver/Solver.h"
#include "solver/StateSpace.h"
#include "solver/StateTable.h"

#include <algorithm>
#include <cmath>

namespace solver {

namespace {

// Rounds of driving out, all cars that can leave at once, until none can.
int ExitWaves(const Board& board) {
    const StateSpace space(board);
    StateSpace::Positions positions = space.Initial();
    StateSpace::Grid grid;
    space.Fill(positions, grid);
    int waves = 0;
    while (true) {
        std::vector<int> leaving;
        for (int car = 0; car < space.CarCount(); ++car) {
            Direction way = Direction::Forward;
            if (positions[static_cast<size_t>(car)] != StateSpace::kGone &&
                space.CanLeave(grid, positions, car, way)) {
                leaving.push_back(car);
            }
        }
        if (leaving.empty()) {
            return waves;
        }
        for (int car : leaving) {
            space.Clear(grid, car, positions[static_cast<size_t>(car)]);
            positions[static_cast<size_t>(car)] = StateSpace::kGone;
        }
        ++waves;
    }
}

}  // namespace

int64_t CountReachableStates(const Board& board, int64_t cap) {
    if (!BoardError(board).empty()) {
        return 0;
    }
    const StateSpace space(board);
    StateTable table(space.Words());
    std::vector<uint64_t> packed(static_cast<size_t>(space.Words()));
    StateSpace::Positions positions = space.Initial();
    space.Pack(positions, packed.data());
    bool added = false;
    table.Insert(packed.data(), added);
    StateSpace::Grid grid;
    for (uint32_t next = 0; next < table.Size() && static_cast<int64_t>(table.Size()) < cap; ++next) {
        space.Unpack(table.State(next), positions);
        space.Fill(positions, grid);
        for (int car = 0; car < space.CarCount(); ++car) {
            const int from = positions[static_cast<size_t>(car)];
            if (from == StateSpace::kGone) {
                continue;
            }
            for (int sign : {-1, 1}) {
                const int to = space.Slide(grid, positions, car, sign);
                if (to == from) {
                    continue;
                }
                positions[static_cast<size_t>(car)] = to;
                space.Pack(positions, packed.data());
                table.Insert(packed.data(), added);
                positions[static_cast<size_t>(car)] = from;
            }
        }
    }
    return std::min(static_cast<int64_t>(table.Size()), cap);
}

double DifficultyScore(const Difficulty& m) {
    const double graph = std::log2(static_cast<double>(std::max<int64_t>(1, m.reachableStates)));
    return 1.0 * m.optimalMoves + 4.0 * m.stopMoves + 1.5 * std::max(0, m.exitWaves - 1) +
           0.5 * m.forcedMoves + 2.0 * std::min(m.deadEndMoves, 10) + 0.25 * std::min(m.wastefulMoves, 40) +
           0.5 * graph;
}

Difficulty MeasureDifficulty(const Board& board, const SolveResult& solved, const DifficultyLimits& limits) {
    Difficulty m;
    m.cars = board.CarsOnLot();
    m.obstacles = static_cast<int>(board.obstacles.size());
    if (!solved.Solved()) {
        return m;
    }
    m.optimalMoves = solved.OptimalMoves();
    m.stopMoves = m.optimalMoves - m.cars;
    m.exitWaves = ExitWaves(board);
    m.reachableStates = CountReachableStates(board, limits.maxGraphStates);
    m.graphCapped = m.reachableStates >= limits.maxGraphStates;

    Board current = board;
    int available = 0;
    for (size_t step = 0; step < solved.moves.size(); ++step) {
        const int remaining = m.optimalMoves - static_cast<int>(step);
        int keepOptimum = 0;
        for (int car = 0; car < static_cast<int>(current.cars.size()); ++car) {
            for (Direction direction : {Direction::Forward, Direction::Backward}) {
                Board next = current;
                const MoveOutcome outcome = ApplyMove(next, Move{car, direction});
                if (outcome != MoveOutcome::Slid && outcome != MoveOutcome::Left) {
                    continue;
                }
                ++available;
                if (next.IsWon()) {
                    ++keepOptimum;
                    continue;
                }
                const SolveResult after = Solve(next, SolveLimits{limits.maxSolveStates});
                if (after.status == SolveStatus::Unsolvable) {
                    ++m.deadEndMoves;
                } else if (after.Solved() && after.OptimalMoves() == remaining - 1) {
                    ++keepOptimum;
                } else if (after.Solved()) {
                    ++m.wastefulMoves;
                }
            }
        }
        m.forcedMoves += keepOptimum == 1 ? 1 : 0;
        ApplyMove(current, solved.moves[step]);
    }
    m.branching = solved.moves.empty()
                      ? 0.0
                      : static_cast<double>(available) / static_cast<double>(solved.moves.size());
    m.score = DifficultyScore(m);
    return m;
}

}  // namespace solver
