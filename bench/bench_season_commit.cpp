// The schedule editor's Save of the sample's current pro football season:
// its stats file, lines file and three user line files encoded and written
// as one commit (temporaries, commit record, renames, folder flushes).
#include <benchmark/benchmark.h>

#include "entry/schedule_copy.h"
#include "fixtures/load_fixture.h"

using namespace zb;

static void BM_ScheduleCommitProFootballSample(benchmark::State& state) {
    test::SampleSession sample(Edition::PF, {2021, 11, 1, 12, 0, 0});
    Session& s = sample.ls.session;
    ScheduleCopy copy;
    if (sample.ls.result != LoadResult::Loaded ||
        !readScheduleCopy(s.season, s.profile, s.ui(), s.season.Current_Year, copy)) {
        state.SkipWithError("the sample's season cannot be read");
        return;
    }
    for (auto _ : state) {
        if (!saveScheduleCopy(s.season, s.profile, s.ui(), copy)) state.SkipWithError("the save failed");
    }
    state.counters["games"] = copy.count();
    state.counters["files"] = 5;
}
BENCHMARK(BM_ScheduleCommitProFootballSample)->Unit(benchmark::kMillisecond);
