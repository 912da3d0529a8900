// The cost of one set in each local store committed on its own (no frame loop batching the
// writes): one transaction in the write-ahead log, on the file system of the temporary folder.

#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDirectory.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"

namespace {

void SaveDataSaveInt(benchmark::State& state) {
    ScratchDirectory dir;
    services::SqliteDatabase db(dir.Path());
    services::SqliteSaveDataStore store(db);
    int coins = 0;
    for (auto _ : state) {
        store.SaveInt("CoinsCountID", ++coins);
    }
    state.SetLabel(db.InMemory() ? "in memory (no file could be used)" : "durable file");
}
BENCHMARK(SaveDataSaveInt);

void PreferencesSetInt(benchmark::State& state) {
    ScratchDirectory dir;
    services::SqliteDatabase db(dir.Path());
    services::SqlitePreferencesStore store(db);
    int coins = 0;
    for (auto _ : state) {
        store.SetInt("settings_CoinsCountID", ++coins);
    }
    state.SetLabel(db.InMemory() ? "in memory (no file could be used)" : "durable file");
}
BENCHMARK(PreferencesSetInt);

// Reads go to SQLite on every call (no cache), so their cost matters too.
void SaveDataLoadInt(benchmark::State& state) {
    ScratchDirectory dir;
    services::SqliteDatabase db(dir.Path());
    services::SqliteSaveDataStore store(db);
    store.SaveInt("SpinnerCount", 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.LoadInt("SpinnerCount", 0));
    }
}
BENCHMARK(SaveDataLoadInt);

}  // namespace
BENCHMARK_MAIN();
