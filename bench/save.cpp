// Race save encode and decode of the first-start record (about 2 KB): ToNrbf is what every
// save costs before the file write, FromNrbf what every load costs after the read.
#include <benchmark/benchmark.h>

#include "engine/math/Random.h"
#include "race/GameDataFile.h"

namespace {

sp::GameData DefaultRecord() {
    sp::Random::InitState(1);
    return sp::GameData();
}

void BM_SaveDefault(benchmark::State& state) {
    const sp::GameData data = DefaultRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out = sp::GameDataFile::ToNrbf(data);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDefault)->Unit(benchmark::kMicrosecond);

void BM_LoadDefault(benchmark::State& state) {
    const std::vector<uint8_t> file = sp::GameDataFile::ToNrbf(DefaultRecord());
    for (auto _ : state) {
        auto data = sp::GameDataFile::FromNrbf(file);
        if (!data) {
            state.SkipWithError(data.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(data->balance);
    }
}
BENCHMARK(BM_LoadDefault)->Unit(benchmark::kMicrosecond);

void BM_JsonDefault(benchmark::State& state) {
    const sp::GameData data = DefaultRecord();
    for (auto _ : state) {
        auto back = sp::GameDataFile::FromJson(sp::GameDataFile::ToJson(data));
        benchmark::DoNotOptimize(back.ok());
    }
}
BENCHMARK(BM_JsonDefault)->Unit(benchmark::kMicrosecond);

}  // namespace
