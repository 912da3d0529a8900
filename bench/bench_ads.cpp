// What the simulated phone adds to every frame: nothing showing (the usual frame), a banner up
// (laid out again each frame), and a whole rewarded video from its show to the game's return.

#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/AdMediationSdk.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedAds.h"

namespace {

using engine::Runtime;

platform::AdMediationSdk& Phone(Runtime& runtime) {
    runtime.services().Emplace<engine::ScreenMetrics>().SetSize(540, 960);
    services::InstallSimulatedAds(runtime);
    auto& mediation = *runtime.services().Get<platform::AdMediationSdk>();
    mediation.Initialize("key", platform::AdType::Banner | platform::AdType::RewardedVideo);
    mediation.SetAutoCache(platform::AdType::RewardedVideo, true);
    mediation.Cache(platform::AdType::Banner | platform::AdType::RewardedVideo);
    runtime.advance(1.5);
    return mediation;
}

void FrameWithNoAd(benchmark::State& state) {
    Runtime runtime;
    Phone(runtime);
    for (auto _ : state) {
        runtime.Frame(Runtime::kDefaultFrameTime);
    }
}
BENCHMARK(FrameWithNoAd)->Unit(benchmark::kMicrosecond);

void FrameWithABanner(benchmark::State& state) {
    Runtime runtime;
    Phone(runtime).Show(platform::AdType::BannerBottom);
    for (auto _ : state) {
        runtime.Frame(Runtime::kDefaultFrameTime);
    }
}
BENCHMARK(FrameWithABanner)->Unit(benchmark::kMicrosecond);

// 15 s of video at 60 frames a second, then the frames until the next video has loaded again.
void WatchedRewardedVideo(benchmark::State& state) {
    Runtime runtime;
    platform::AdMediationSdk& mediation = Phone(runtime);
    for (auto _ : state) {
        mediation.Show(platform::AdType::RewardedVideo);
        runtime.StepUntil(2000, [&] {
            return !runtime.applicationPaused() && mediation.IsLoaded(platform::AdType::RewardedVideo) &&
                   !runtime.services().Get<services::SimulatedAdDevice>()->FullScreenShowing();
        });
    }
}
BENCHMARK(WatchedRewardedVideo)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
