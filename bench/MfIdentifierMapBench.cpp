// Lookups in an identifier map beside std::unordered_map with the same keys, for a registry of
// typical size (the default 11 buckets) and a large one given a fitting bucket count.

#include "foundation/MfIdentifierMap.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The generator starts from a fixed seed, so equal counts give equal keys in equal order and both
// maps are asked for the same ones.
std::vector<MtULong> Keys(std::size_t count)
{
    std::vector<MtULong> keys;
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence defined and repeatable.
        seed = seed * 1103515245u + 12345u;
        keys.push_back(MrHashString(std::to_string(seed).c_str()));
    }
    return keys;
}

// state.range(0) entries, state.range(1) buckets.
void IdentifierMapFind(benchmark::State& state)
{
    std::vector<MtULong> keys = Keys(std::size_t(state.range(0)));
    // Filled before the timed loop, so only lookups are measured. 24 entries in 11 buckets average
    // about 2.2 a bucket, 1000 in 1021 just under one.
    McIdentifierMap<int> map(MtULong(state.range(1)));
    for (std::size_t i = 0; i < keys.size(); ++i)
        map.insert(keys[i], int(i));
    std::int64_t sum = 0;
    for (auto _ : state) {
        // Each key was inserted above, so the result is dereferenced without a test for a miss.
        for (MtULong key : keys)
            sum += map.find(key)->second;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}

void UnorderedMapFind(benchmark::State& state)
{
    std::vector<MtULong> keys = Keys(std::size_t(state.range(0)));
    std::unordered_map<MtULong, int> map;
    for (std::size_t i = 0; i < keys.size(); ++i)
        map.emplace(keys[i], int(i));
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (MtULong key : keys)
            sum += map.find(key)->second;
    }
    // Keeps the sum observable; otherwise the optimizer could drop the lookups.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}

} // namespace

// The arguments become part of the run's name, as in IdentifierMapFind/24/11, and main looks the
// times up by those names: change both together.
BENCHMARK(IdentifierMapFind)->Args({24, 11})->Args({1000, 1021});
BENCHMARK(UnorderedMapFind)->Arg(24)->Arg(1000);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* sizes[][2] = {{"IdentifierMapFind/24/11", "UnorderedMapFind/24"},
                              {"IdentifierMapFind/1000/1021", "UnorderedMapFind/1000"}};
    for (auto& pair : sizes) {
        double ours = reporter.Time(pair[0]);
        double reference = reporter.Time(pair[1]);
        // Needs both times positive, which also rules out dividing by zero.
        if (ours > 0.0 && reference > 0.0)
            std::printf("%s / %s = %.3f\n", pair[0], pair[1], ours / reference);
    }
    benchmark::Shutdown();
    return 0;
}
