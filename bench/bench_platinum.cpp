// The Platinum analysis (view 38) over the 2020 pro football season of the
// sample with twenty formulas voting on both sides (three database
// settings), from the first date of 2021. One iteration is one run;
// "dates" counts the dates run, "formula_reads" the formula files the
// first run read through the cache, "rebuilds" the team database builds of the
// page runs. The reference reads every file and builds the database for
// every formula of every game.
//
// RealPlatinumAnalysisSeason: the same on the real-size history of an
// edition, over the season before its last, on 1 and on 8 worker threads
// (build the real_history target, or set ZEMBRA_REAL_HISTORY).
#include <benchmark/benchmark.h>

#include "fixtures/real_history.h"
#include "fixtures/sample_consensus.h"
#include "season/date_index.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "views/platinum_summary.h"

using namespace zb;

namespace {

constexpr ViewId kAnalyzePlatinumView = 38;

// `threads` 0: one worker per processor.
void platinumSeason(benchmark::State& state, bool plain, Edition edition = Edition::PF,
                    const std::string& root = std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", int threads = 0) {
    test::SampleConsensus sample(edition, root, 20, 3);
    if (!sample.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = sample.session();
    s.consensus.ConsensusGroups[1] = s.consensus.ConfirmedMembers;
    s.consensus.PlatFormATS = 1;
    s.consensus.PlatFormOU = 1;
    MD_Switch(s, kAnalyzePlatinumView);
    s.views.AnalysisThreads = threads;
    int32_t rebuilds = 0, reads = -1;
    for (auto _ : state) {
        rebuilds = 0;
        const int32_t before = s.formulaFiles.reads;
        platinumAnalysisRun(s, -1, plain, &rebuilds);
        // The first run's: later ones find every file read already.
        if (reads < 0) reads = s.formulaFiles.reads - before;
    }
    const SeasonDb& db = s.season;
    const SeasonEntry& season = db.SeasonTable[static_cast<size_t>(db.SeasonCount - 1)];
    state.counters["dates"] = FMS_DateIndexOf(db, db.Current_Date) - FMS_DateIndexOf(db, season.FirstDate);
    state.counters["formula_reads"] = reads;
    state.counters["rebuilds"] = rebuilds;
    state.counters["formulas"] = 20;
    state.counters["threads"] = threads;
}

void BM_PlatinumAnalysisSeason(benchmark::State& state) { platinumSeason(state, false); }
void RealPlatinumAnalysisSeason(benchmark::State& state, Edition edition, int threads) {
    if (!test::realHistoryWritten()) return state.SkipWithError("no real-size history: build the real_history target");
    platinumSeason(state, false, edition, test::realHistoryFolder(), threads);
}
void BM_PlatinumAnalysisSeasonPlainRunner(benchmark::State& state) { platinumSeason(state, true); }

}  // namespace

BENCHMARK(BM_PlatinumAnalysisSeason)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlatinumAnalysisSeasonPlainRunner)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RealPlatinumAnalysisSeason, college_basketball_1_thread, Edition::CB, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealPlatinumAnalysisSeason, college_basketball_8_threads, Edition::CB, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealPlatinumAnalysisSeason, pro_basketball_1_thread, Edition::PB, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealPlatinumAnalysisSeason, pro_basketball_8_threads, Edition::PB, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
