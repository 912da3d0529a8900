// Loading and checking the level database at start: the shipped file, and a database of 240
// small levels (the five hand-made levels repeated).

#include "kit/LevelDatabaseLoader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The starter file with its level array repeated until it holds `count` levels.
std::string Repeated(const std::string& starter, int count) {
    const std::size_t open = starter.find('[', starter.find("\"levels\""));
    const std::size_t close = starter.rfind(']');
    const std::string levels = starter.substr(open + 1, close - open - 1);
    std::string out = starter.substr(0, open + 1);
    for (int i = 0; i < count / 5; ++i) {
        out += (i == 0 ? "" : ",") + levels;
    }
    return out + starter.substr(close);
}

void BM_LoadShippedDatabase(benchmark::State& state) {
    const std::string text = Read(ZELBAR_ASSETS_DIR "/levels/levels.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::LevelDatabaseLoader::LoadText(text, "levels.json"));
    }
}
BENCHMARK(BM_LoadShippedDatabase)->Unit(benchmark::kMillisecond);

void BM_Load240Levels(benchmark::State& state) {
    const std::string text = Repeated(Read(ZELBAR_ASSETS_DIR "/levels/hand-made.json"), 240);
    if (kit::LevelDatabaseLoader::LoadText(text, "levels.json").database->LevelsCount() != 240) {
        state.SkipWithError("the repeated database did not load 240 levels");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::LevelDatabaseLoader::LoadText(text, "levels.json"));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Load240Levels)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
