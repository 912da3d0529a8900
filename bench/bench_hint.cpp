// The hint button's search on the main thread: every board a player meets when following the
// shipped solutions (each level's start and the board before each of its moves), searched with
// the hint's state budget. `AllBoards` is one pass over all of them (the counters say how many,
// the most states one needed and how many the budget refused); `SlowestBoard` is the one that
// needed the most states, which is the longest a press of the button can hold a frame.

#include "game/level/Hint.h"
#include "kit/LevelBoard.h"
#include "kit/LevelDatabaseLoader.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

const std::vector<solver::Board>& BoardsAlongTheSolutions() {
    static const std::vector<solver::Board> boards = [] {
        const kit::LevelDatabase database =
            std::move(*kit::LevelDatabaseLoader::LoadFile(ZELBAR_ASSETS_DIR "/levels/levels.json").database);
        std::vector<solver::Board> all;
        for (int id = 0; id < database.LevelsCount(); ++id) {
            const kit::Level& level = *database.GetLevel(id);
            solver::Board board = kit::BoardOf(level);
            for (const kit::SolutionMove& move : level.solution) {
                all.push_back(board);
                solver::ApplyMove(board, kit::MoveOf(move));
            }
        }
        return all;
    }();
    return boards;
}

solver::SolveResult HintSearch(const solver::Board& board) {
    solver::SolveLimits limits;
    limits.maxStates = game::Hint::kMaxSearchStates;
    return solver::Solve(board, limits);
}

void BM_HintSearch_AllBoards(benchmark::State& state) {
    const std::vector<solver::Board>& boards = BoardsAlongTheSolutions();
    int64_t mostStates = 0;
    int refused = 0;
    for (auto _ : state) {
        mostStates = 0;
        refused = 0;
        for (const solver::Board& board : boards) {
            const solver::SolveResult result = HintSearch(board);
            mostStates = std::max(mostStates, result.statesExplored);
            refused += result.Solved() ? 0 : 1;
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["mostStates"] = static_cast<double>(mostStates);
    state.counters["refused"] = refused;
}

void BM_HintSearch_SlowestBoard(benchmark::State& state) {
    const std::vector<solver::Board>& boards = BoardsAlongTheSolutions();
    const solver::Board* slowest = &boards.front();
    int64_t mostStates = -1;
    for (const solver::Board& board : boards) {
        const int64_t states = HintSearch(board).statesExplored;
        if (states > mostStates) {
            mostStates = states;
            slowest = &board;
        }
    }
    solver::SolveResult result;
    for (auto _ : state) {
        result = HintSearch(*slowest);
        benchmark::DoNotOptimize(result);
    }
    state.counters["states"] = static_cast<double>(result.statesExplored);
    state.counters["cars"] = static_cast<double>(slowest->CarsOnLot());
}

BENCHMARK(BM_HintSearch_AllBoards)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintSearch_SlowestBoard)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
