// The cost of one engine frame under the loads a level puts on it: many routines waiting in
// loops (timers, staged animations) and many running tweens (cars, coins, panels).

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {

using engine::Runtime;

class Ticker : public engine::Component {};

engine::Routine WaitInALoop(int& ticks, double period) {
    for (;;) {
        co_await engine::WaitSeconds(period);
        ++ticks;
    }
}

void FrameWithWaitingRoutines(benchmark::State& state) {
    Runtime runtime;
    int ticks = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.scene().CreateGameObject("ticker");
        // Periods spread over 0.1 s to 1 s: a few routines resume in every frame, most only poll.
        object.AddComponent<Ticker>().StartRoutine(WaitInALoop(ticks, 0.1 + 0.9 * (i % 10) / 10.0));
    }
    for (auto _ : state) {
        runtime.Frame(Runtime::kDefaultFrameTime);
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["routines"] = runtime.routines().Count();
}
BENCHMARK(FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FrameWithRunningTweens(benchmark::State& state) {
    Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = runtime.scene().CreateGameObject("car");
        // Yoyo loops never finish, so the load stays the same for the whole measurement.
        runtime.tweens()
            .MoveLocal(object.transform(), {1.0f, 0.0f, static_cast<float>(i)}, 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        runtime.Frame(Runtime::kDefaultFrameTime);
    }
    state.counters["tweens"] = runtime.tweens().Count();
}
BENCHMARK(FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
