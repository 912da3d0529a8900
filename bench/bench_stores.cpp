// The cost of one durable set in each local store: one committed transaction with its fsync
// (WAL, synchronous=FULL), on the file system that holds the temporary folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"

namespace {

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelbar-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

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
