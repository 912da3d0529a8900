// How many times faster than real time the headless game plays: the bot wins 30 levels
// (`zelbar --headless --autoplay 30 --seed 7`) on a fresh data folder, stores and all. The folder
// is on the file system of the temporary directory; the label says when that is memory (tmpfs),
// where a flush costs nothing and the figure flatters the game.

#include <sys/vfs.h>
#include <time.h>

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDirectory.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "engine/Runtime.h"

namespace {

constexpr int kLevels = 30;
constexpr long kTmpfsMagic = 0x01021994;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool InMemoryFileSystem(const std::filesystem::path& path) {
    struct statfs info {};
    return statfs(path.c_str(), &info) == 0 && info.f_type == kTmpfsMagic;
}

void AutoplayThirtyLevels(benchmark::State& state) {
    std::FILE* discard = std::fopen("/dev/null", "w");
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    bool memoryFolder = false;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDirectory dir;
        memoryFolder = InMemoryFileSystem(dir.Path());
        const double cpuBefore = ProcessCpuSeconds();
        state.ResumeTiming();
        {
            app::GameSession session(app::SessionOptions{
                (dir.Path() / "data").string(), {}, 7u, {}, {}, (dir.Path() / "cache").string()});
            app::InstallHeadlessHost(session);
            app::StartGameScene(session, "en");
            app::Autoplayer player(session, discard);
            player.WaitForLastLevelEndAd(true);
            if (player.Play(kLevels) != app::Autoplayer::kAllWon) {
                state.SkipWithError(("autoplay stopped: " + player.error()).c_str());
            }
            gameSeconds += session.runtime().clock().time();
        }
        state.PauseTiming();
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        state.ResumeTiming();
    }
    std::fclose(discard);
    // Game time per second of wall time: the speed a player of the headless game waits for.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Game time per second of this process's CPU, steadier on a loaded machine.
    state.counters["x_cpu_time"] = benchmark::Counter(cpuSeconds > 0.0 ? gameSeconds / cpuSeconds : 0.0);
    state.SetLabel(memoryFolder ? "data folder in memory (tmpfs)" : "data folder on disk");
}
BENCHMARK(AutoplayThirtyLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
