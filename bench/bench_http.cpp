// What the HTTP client costs a frame: a poll with nothing in flight (every frame of an offline
// game), and the response cache's lookup and its store with eviction at the size limit.

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDirectory.h"
#include "platform/BuildSettings.h"
#include "services/CurlHttpClient.h"
#include "services/HttpResponseCache.h"

namespace {

constexpr std::int64_t kBody = 64 * 1024;
constexpr std::int64_t kLimit = 32 * 1024 * 1024;

void IdlePoll(benchmark::State& state) {
    ScratchDirectory dir;
    services::CurlHttpClient client(platform::NetworkSettings{}, dir.Path());
    for (auto _ : state) {
        client.Poll();
    }
}
BENCHMARK(IdlePoll);

std::string Address(std::int64_t i) {
    return "https://cdn.test/ads/" + std::to_string(i) + ".png";
}

// A full cache of 64 KiB pictures: a hit reads the body and marks it used.
void CacheFind(benchmark::State& state) {
    ScratchDirectory dir;
    services::HttpResponseCache cache(dir.Path(), kLimit);
    const std::string body(kBody, 'p');
    const std::int64_t entries = kLimit / kBody;
    for (std::int64_t i = 0; i < entries; ++i) {
        cache.Store(Address(i), 200, body);
    }
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Find(Address(i++ % entries)));
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(CacheFind);

// Each store into the full cache evicts the least recently used picture.
void CacheStoreEvicting(benchmark::State& state) {
    ScratchDirectory dir;
    services::HttpResponseCache cache(dir.Path(), kLimit);
    const std::string body(kBody, 'p');
    std::int64_t i = 0;
    for (; i < kLimit / kBody; ++i) {
        cache.Store(Address(i), 200, body);
    }
    for (auto _ : state) {
        cache.Store(Address(i++), 200, body);
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(CacheStoreEvicting);

}  // namespace

BENCHMARK_MAIN();
