// The full database load (FMS_Initialize) of a sample drive root: the
// settings, formulas, teams files and every season's stats, lines and user
// line files, the game table, date index and team lists.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fixtures/load_fixture.h"

using namespace zb;

namespace {

void loadEdition(benchmark::State& state, Edition edition) {
    test::TempFolder copy;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                          std::filesystem::copy_options::recursive);
    test::LoadedSession ls(edition, copy.path(), {2021, 11, 1, 12, 0, 0});
    if (ls.result != LoadResult::Loaded) {
        state.SkipWithError("the sample does not load");
        return;
    }
    for (auto _ : state) {
        if (FMS_Initialize(ls.session) != LoadResult::Loaded) state.SkipWithError("load failed");
    }
    state.counters["games"] = ls.session.season.GameTableCount;
    state.counters["seasons"] = ls.session.season.SeasonCount;
    state.SetItemsProcessed(state.iterations() * ls.session.season.GameTableCount);
}

}  // namespace

static void BM_LoadProFootballSample(benchmark::State& state) { loadEdition(state, Edition::PF); }
BENCHMARK(BM_LoadProFootballSample)->Unit(benchmark::kMillisecond);

static void BM_LoadCollegeBasketballSample(benchmark::State& state) { loadEdition(state, Edition::CB); }
BENCHMARK(BM_LoadCollegeBasketballSample)->Unit(benchmark::kMillisecond);
