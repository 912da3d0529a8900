// What reading a Persian label's displayed text costs: warm (a label redrawn with nothing
// changed) and cold (text, language or size changed: layout, shaping and a cache insertion).

#include "engine/text/FontLibrary.h"
#include "game/ui/DisplayTextCache.h"
#include "services/FriBidiTextShaper.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kStored[] = {
    "برای دریافت سکه رایگان یک ویدیو تماشا کنید و جایزه بگیرید|Watch a video to get free coins",
    "مرحله بعد را با حرکت های کمتر تمام کن تا ستاره بیشتری بگیری|Finish the next level in fewer moves",
};

struct Fixture {
    Fixture() : fonts(ZELBAR_ASSETS_DIR "/fonts") {
        settings.font = fonts.Get(engine::FontLibrary::kRegular);
        settings.fontSize = 32;
        settings.generationExtents = {420.0f, 200.0f};
    }
    engine::FontLibrary fonts;
    services::FriBidiTextShaper shaper;
    engine::TextGenerationSettings settings;
};

void BM_PersianLabelTextWarm(benchmark::State& state) {
    Fixture fixture;
    game::DisplayTextCache cache(fixture.shaper);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cache.Get(kStored[0], platform::LanguageType::Persian, fixture.settings).data());
    }
}
BENCHMARK(BM_PersianLabelTextWarm);

// Two texts through a one-entry cache: every read misses. Glyph metrics stay warm, as in a
// running game where the font has drawn these letters before.
void BM_PersianLabelTextCold(benchmark::State& state) {
    Fixture fixture;
    game::DisplayTextCache cache(fixture.shaper, 1);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cache.Get(kStored[next++ % 2], platform::LanguageType::Persian, fixture.settings).data());
    }
}
BENCHMARK(BM_PersianLabelTextCold);

}  // namespace

BENCHMARK_MAIN();
