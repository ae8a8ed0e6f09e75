// The consensus analysis over dates (view 27) of ten members on three
// database settings (season to date, rolling 6, balanced 8) over the whole
// 2020 pro football season of the sample: from the first date of 2021,
// this season to date, which on a season's first date is the season
// before. One iteration is one run; "dates" counts the dates run,
// "rebuilds" the team database builds of its member loop. The reference
// rebuilds for every member on every date, as the plain run does.
#include <benchmark/benchmark.h>

#include "consensus/consensus_analysis.h"
#include "consensus/consensus_views.h"
#include "fixtures/sample_consensus.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "shell/view_dispatch.h"

using namespace zb;

namespace {

void consensusSeason(benchmark::State& state, bool shareRebuilds) {
    test::SampleConsensus sample(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", 10, 3);
    if (!sample.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = sample.session();
    MD_Switch(s, kConsensusAnalysisView);
    int32_t rebuilds = 0;
    for (auto _ : state) {
        runConsensusAnalysis(s, -1, shareRebuilds, &rebuilds);
        // Each run writes one page file; a folder of thousands of them
        // would measure the file system instead.
        state.PauseTiming();
        removeFile(s.shell.BrowseTarget);
        state.ResumeTiming();
    }
    const SeasonDb& db = s.season;
    const SeasonEntry& season = db.SeasonTable[static_cast<size_t>(db.SeasonCount - 1)];
    state.counters["dates"] = FMS_DateIndexOf(db, db.Current_Date) - FMS_DateIndexOf(db, season.FirstDate);
    state.counters["rebuilds"] = rebuilds;
    state.counters["members"] = 10;
}

void BM_ConsensusAnalysisSeason(benchmark::State& state) {
    consensusSeason(state, true);
}
void BM_ConsensusAnalysisSeasonRebuildEveryMember(benchmark::State& state) {
    consensusSeason(state, false);
}

}  // namespace

BENCHMARK(BM_ConsensusAnalysisSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsensusAnalysisSeasonRebuildEveryMember)->Unit(benchmark::kMillisecond);
