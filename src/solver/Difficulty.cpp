/*
 * Rates a solved board by replaying its solution and, at each step, trying every car in both
 * directions on a copy. Solving the board each trial leaves shows whether that move keeps the
 * optimum, costs extra or is a dead end. Wave play and a separate search over packed car positions
 * supply the other measures, and the score is computed last from the filled record.
 */
#include "solver/Difficulty.h"

#include "solver/Solver.h"
#include "solver/StateSpace.h"
#include "solver/StateTable.h"
#include "solver/WavePlay.h"

#include <algorithm>

namespace solver {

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
    // The table is both the visited set and the queue: `next` walks the stored states while
    // inserts extend it. The cap is tested only between states, so one expansion can overshoot it
    // and the return trims the count.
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
                // Put the car back, since `grid` was filled from these positions and the next
                // slide must start from the same state.
                positions[static_cast<size_t>(car)] = from;
            }
        }
    }
    return std::min(static_cast<int64_t>(table.Size()), cap);
}

double DifficultyScore(const Difficulty& m) {
    // The first wave and the first car of a chain cost nothing. Stops 2, waves 3, order 4, forced
    // moves 12 and dead ends 1 give 16 + 8 + 9 + 5 + 2 = 40.
    return 8.0 * m.stopMoves + 4.0 * std::max(0, m.exitWaves - 1) + 3.0 * std::max(0, m.forcedOrder - 1) +
           0.5 * std::min(m.forcedMoves, 10) + 2.0 * std::min(m.deadEndMoves, 10);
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
    const WavePlay waves = PlayInWaves(board, limits.maxSolveStates);
    m.exitWaves = waves.waves;
    m.wavesBeforeStop = waves.wavesBeforeStop;
    m.forcedOrder = waves.forcedOrder;
    m.stuckGroups = waves.stuckGroups;
    m.reachableStates = CountReachableStates(board, limits.maxGraphStates);
    m.graphCapped = m.reachableStates >= limits.maxGraphStates;

    Board current = board;
    int available = 0;
    for (size_t step = 0; step < solved.moves.size(); ++step) {
        // Counts the current move too: at step 2 of 5 it is 3, so a move keeps the optimum when
        // the rest takes 2.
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
                // A solve that ends neither solved nor unsolvable leaves its move counted in
                // `available` alone.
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
        // Advance only after all trials, which must start from the same position.
        ApplyMove(current, solved.moves[step]);
    }
    // A solution without moves would otherwise divide by zero.
    m.branching = solved.moves.empty()
                      ? 0.0
                      : static_cast<double>(available) / static_cast<double>(solved.moves.size());
    m.score = DifficultyScore(m);
    return m;
}

}  // namespace solver
