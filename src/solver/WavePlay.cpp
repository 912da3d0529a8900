#include "solver/WavePlay.h"

#include "solver/Solver.h"
#include "solver/StateSpace.h"

#include <algorithm>

namespace solver {

namespace {

struct Departure {
    int car;
    int position;  // where it stood when it left
    int chain;     // the longest forced chain that ends with it
};

// Plays the solver's moves from a stuck position until the first car leaves the lot (that move
// is left to the next wave). Returns the moves played, or -1 when there is no solution in budget.
int PlayStops(const StateSpace& space, StateSpace::Positions& positions, StateSpace::Grid& grid,
              int64_t maxSolveStates) {
    const SolveResult solved = Solve(space.ToBoard(positions), SolveLimits{maxSolveStates});
    if (!solved.Solved()) {
        return -1;
    }
    int played = 0;
    for (const Move& move : solved.moves) {
        const size_t car = static_cast<size_t>(move.carIndex);
        const int to = space.Slide(grid, positions, move.carIndex, space.Sign(move.carIndex, move.direction));
        if (to == StateSpace::kGone) {
            break;
        }
        space.Clear(grid, move.carIndex, positions[car]);
        space.Place(grid, move.carIndex, to);
        positions[car] = to;
        ++played;
    }
    return played;
}

}  // namespace

WavePlay PlayInWaves(const Board& board, int64_t maxSolveStates) {
    WavePlay play;
    if (!BoardError(board).empty()) {
        return play;
    }
    const StateSpace space(board);
    StateSpace::Positions positions = space.Initial();
    StateSpace::Grid grid;
    space.Fill(positions, grid);
    std::vector<Departure> previous;
    while (true) {
        std::vector<Departure> leaving;
        bool onLot = false;
        for (int car = 0; car < space.CarCount(); ++car) {
            const int position = positions[static_cast<size_t>(car)];
            if (position == StateSpace::kGone) {
                continue;
            }
            onLot = true;
            Direction way = Direction::Forward;
            if (!space.CanLeave(grid, positions, car, way)) {
                continue;
            }
            // Which cars of the wave before held this one: with that car put back, it has no way out.
            int chain = 1;
            for (const Departure& before : previous) {
                if (!space.Fits(grid, before.car, before.position)) {
                    continue;
                }
                space.Place(grid, before.car, before.position);
                if (!space.CanLeave(grid, positions, car, way)) {
                    chain = std::max(chain, before.chain + 1);
                }
                space.Clear(grid, before.car, before.position);
            }
            leaving.push_back(Departure{car, position, chain});
        }
        if (!onLot) {
            play.cleared = true;
            play.wavesBeforeStop = play.stuckGroups.empty() ? play.waves : play.wavesBeforeStop;
            return play;
        }
        if (leaving.empty()) {
            if (play.stuckGroups.empty()) {
                play.wavesBeforeStop = play.waves;
            }
            const std::vector<int> groups = space.StuckGroupSizes(grid, positions);
            play.stuckGroups.insert(play.stuckGroups.end(), groups.begin(), groups.end());
            const int stops = maxSolveStates > 0 ? PlayStops(space, positions, grid, maxSolveStates) : -1;
            if (stops <= 0) {
                return play;
            }
            play.stops += stops;
            continue;
        }
        for (const Departure& departure : leaving) {
            space.Clear(grid, departure.car, departure.position);
            positions[static_cast<size_t>(departure.car)] = StateSpace::kGone;
            play.forcedOrder = std::max(play.forcedOrder, departure.chain);
        }
        previous = std::move(leaving);
        ++play.waves;
    }
}

}  // namespace solver
