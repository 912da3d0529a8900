// The optimal solver against the plain breadth-first search on shipped levels: the largest one
// (most cars on the biggest lot), the largest that needs a stop, the one the solver stores the most
// states for, one from the middle of the play order and a small one that the
// breadth-first search can finish. The breadth-first search gets a budget of states; a level it
// cannot finish within it reports solved = 0.

#include "kit/LevelBoard.h"
#include "kit/LevelDatabaseLoader.h"
#include "solver/ReferenceSolver.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

const kit::LevelDatabase& Shipped() {
    static const kit::LevelDatabase database =
        std::move(*kit::LevelDatabaseLoader::LoadFile(ZELBAR_ASSETS_DIR "/levels/levels.json").database);
    return database;
}

// The level with the most cars; with `needsStop`, among those whose optimum exceeds their cars,
// which are the ones the search cannot drive out at once.
int Largest(bool needsStop) {
    int best = 0;
    size_t bestCars = 0;
    for (int id = 0; id < Shipped().LevelsCount(); ++id) {
        const kit::Level& level = *Shipped().GetLevel(id);
        const size_t cars = level.MovableObjects().size();
        const bool stops = level.optimalMoves > static_cast<int>(cars);
        if (cars > bestCars && (stops || !needsStop)) {
            best = id;
            bestCars = cars;
        }
    }
    return best;
}

// The level the optimal solver stores the most states for.
int Hardest() {
    int best = 0;
    int64_t bestStates = -1;
    for (int id = 0; id < Shipped().LevelsCount(); ++id) {
        const int64_t states = solver::Solve(kit::BoardOf(*Shipped().GetLevel(id))).statesExplored;
        if (states > bestStates) {
            best = id;
            bestStates = states;
        }
    }
    return best;
}

enum class Pick { Small, Middle, Largest, LargestWithStop, Hardest };

solver::Board BoardFor(Pick pick) {
    const int id = pick == Pick::Largest           ? Largest(false)
                   : pick == Pick::LargestWithStop ? Largest(true)
                   : pick == Pick::Hardest         ? Hardest()
                   : pick == Pick::Middle          ? Shipped().LevelsCount() / 2
                                                   : 20;
    return kit::BoardOf(*Shipped().GetLevel(id));
}

void Report(benchmark::State& state, const solver::Board& board, const solver::SolveResult& result) {
    state.counters["cars"] = static_cast<double>(board.cars.size());
    state.counters["cells"] = static_cast<double>(board.width * board.height);
    state.counters["solved"] = result.Solved() ? 1 : 0;
    state.counters["moves"] = result.OptimalMoves();
    state.counters["states"] = static_cast<double>(result.statesExplored);
}

void BM_OptimalSolver(benchmark::State& state, Pick pick) {
    const solver::Board board = BoardFor(pick);
    solver::SolveResult result;
    for (auto _ : state) {
        result = solver::Solve(board);
        benchmark::DoNotOptimize(result);
    }
    Report(state, board, result);
}

void BM_BreadthFirst(benchmark::State& state, Pick pick) {
    const solver::Board board = BoardFor(pick);
    solver::SolveResult result;
    for (auto _ : state) {
        result = solver::SolveBreadthFirst(board, solver::SolveLimits{200'000});
        benchmark::DoNotOptimize(result);
    }
    Report(state, board, result);
}

BENCHMARK_CAPTURE(BM_OptimalSolver, Largest, Pick::Largest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimalSolver, LargestWithStop, Pick::LargestWithStop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimalSolver, Hardest, Pick::Hardest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimalSolver, Middle, Pick::Middle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimalSolver, Small, Pick::Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BreadthFirst, Largest, Pick::Largest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BreadthFirst, LargestWithStop, Pick::LargestWithStop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BreadthFirst, Middle, Pick::Middle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BreadthFirst, Small, Pick::Small)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
