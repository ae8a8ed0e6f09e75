// Sorting the values behind a ranked view: n keys with an index array.
#include <benchmark/benchmark.h>

#include <random>

#include "season/sorting.h"

// Times two sorts on 1-based lists, one of floats with an index array beside them and one of
// strings. Fixed seeds give every run the same input. Each iteration sorts a new copy of the
// unsorted data, so the copying is part of the time.
static void BM_SortValuesWithIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(1);
    std::vector<float> values(static_cast<size_t>(n) + 1);
    // The values run from 0.0 to 999.9 in steps of 0.1, so the 10001 draws made for n = 10000 must
    // hold ties.
    for (auto& v : values) v = static_cast<float>(rng() % 10000) / 10.0f;
    zb::SortBuffers b;
    for (auto _ : state) {
        b.SortValues = values;
        b.SortIndex.resize(values.size());
        for (int i = 1; i <= n; ++i) b.SortIndex[i] = i;
        zb::UT_SortValuesWithIndex(b, n);
        benchmark::DoNotOptimize(b.SortIndex.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortValuesWithIndex)->Arg(32)->Arg(900)->Arg(10000);

static void BM_SortStrings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(2);
    std::vector<std::string> names(static_cast<size_t>(n) + 1);
    for (auto& s : names)
        for (int k = 0; k < 10; ++k) s += static_cast<char>('A' + rng() % 26);
    for (auto _ : state) {
        auto list = names;
        zb::UT_SortStrings(list, n);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortStrings)->Arg(900);
