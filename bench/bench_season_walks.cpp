// The views that walk a whole season of dates, on a copy of the sample,
// grid and page included; one iteration is one view:
// - Analyze Formula (view 3) and Test Formula Against Databases (view 34,
//   61 database settings) of a season-to-date pro football formula from
//   the first date of 2021 back over every date of 2020;
// - the Power Rating Charts (view 21) on the last date of 2020, every date
//   of that season rated with the formula's weights;
// - realTestFormula: Test Formula Against Databases the same way on the
//   real-size history of an edition (its first sample formula, season to
//   date, from the first date of its last season back over the season
//   before), on 1 and on 8 worker threads: build the real_history target,
//   or set ZEMBRA_REAL_HISTORY.
//
// The reference of Analyze Formula and the charts is the same view with
// the team database rebuilt from nothing at every date (the yield after
// each date forces the next build), so the two differ only in how the
// database gets from one date to the next. "rebuilds" counts the builds
// from nothing per view; "x_faster" is the reference's best time over the
// view's, both measured in the same run. Balanced averages (and rolling
// averages of one game) have no step from date to date, so their settings
// rebuild at every date either way. Test Formula runs its settings on
// workers of their own tables, which the window's yields do not reach: its
// reference is the same view on one worker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "fixtures/load_fixture.h"
#include "fixtures/real_history.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "shell/view_dispatch.h"
#include "views/analyze_formula.h"
#include "views/formula_databases.h"
#include "views/power_rating_charts.h"

using namespace zb;

namespace {

struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;
    int32_t dates = 0;

    // On the first date of the last season (2021), which walks the season
    // before back, or on the last date of that season.
    Bench(ViewId v, bool lastDateOfPrevious, Edition edition = Edition::PF,
          const std::string& root = std::string(ZEMBRA_SOURCE_DIR) + "/sample-data") {
        std::filesystem::copy(root, copy.path(), std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        if (!loaded()) return;
        Session& s = ls->session;
        SeasonDb& db = s.season;
        // The sample's first formula counts from a date of 2021 and would
        // test empty databases over 2020.
        s.formulas.CurrentFormula.DataMethod = 1;
        const SeasonEntry& previous = db.SeasonTable[static_cast<size_t>(db.SeasonCount - 1)];
        const int16_t from =
            lastDateOfPrevious ? previous.LastDate : db.SeasonTable[static_cast<size_t>(db.SeasonCount)].FirstDate;
        FMS_SetCurrentDate(db, from);
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        dates = FMS_DateIndexOf(db, from) - FMS_DateIndexOf(db, previous.FirstDate) + (lastDateOfPrevious ? 1 : 0);
        MD_Switch(s, v);
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    Session& session() { return ls->session; }

    // While the view runs, every date's build is one from nothing.
    void rebuildEveryDate(bool on) {
        Session& s = session();
        ls->fake.ui.onDoEvents = on ? std::function<void()>([&s] {
            if (!s.shell.AnalysisBusy) return;
            s.season.ForceRebuild = -1;
            s.season.FMD_Data_Def.Current_Method = 0;  // no step either
        })
                                    : std::function<void()>();
    }
};

double bestSeconds(const std::function<void()>& view, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        view();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void run(benchmark::State& state, ViewId v, const std::function<void(Session&)>& view, bool reference,
         bool lastDateOf2020 = false) {
    Bench b(v, lastDateOf2020);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    b.rebuildEveryDate(reference);
    const int32_t before = s.season.FullBuilds;
    for (auto _ : state) view(s);
    state.counters["dates"] = b.dates;
    state.counters["rebuilds"] =
        static_cast<double>(s.season.FullBuilds - before) / static_cast<double>(state.iterations());
    if (reference) return;
    const double stepped = bestSeconds([&] { view(s); }, 5);
    b.rebuildEveryDate(true);
    state.counters["x_faster"] = bestSeconds([&] { view(s); }, 5) / stepped;
}

void analyzeFormula(benchmark::State& state, bool reference) {
    run(state, 3, [](Session& s) { MD_AnalyzeFormula(s, -1, 0, 0, 0); }, reference);
}

// Test Formula on `b` loaded; `threads` 0: one worker per processor.
void testFormulaOn(benchmark::State& state, Bench& b, int threads) {
    Session& s = b.session();
    s.views.AnalysisThreads = threads;
    for (auto _ : state) MD_TestFormula(s, -1);
    state.counters["dates"] = b.dates;
    state.counters["threads"] = threads;
}

void testFormula(benchmark::State& state, int threads) {
    Bench b(34, false);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    testFormulaOn(state, b, threads);
}

void realTestFormula(benchmark::State& state, Edition edition, int threads) {
    if (!test::realHistoryWritten()) return state.SkipWithError("no real-size history: build the real_history target");
    Bench b(34, false, edition, test::realHistoryFolder());
    if (!b.loaded()) return state.SkipWithError("the history does not load");
    testFormulaOn(state, b, threads);
    const SeasonDb& db = b.session().season;
    state.counters["games"] = static_cast<double>(db.SeasonTable[static_cast<size_t>(db.SeasonCount - 1)].Games);
}

void powerRatingCharts(benchmark::State& state, bool reference) {
    run(state, 21, [](Session& s) { MD_PowerRatingCharts(s); }, reference, true);
}

}  // namespace

BENCHMARK_CAPTURE(analyzeFormula, Season, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analyzeFormula, SeasonRebuildEveryDate, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(testFormula, Season, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(testFormula, SeasonOneThread, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(powerRatingCharts, Season, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realTestFormula, college_basketball_1_thread, Edition::CB, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(realTestFormula, college_basketball_8_threads, Edition::CB, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(realTestFormula, pro_football_1_thread, Edition::PF, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(realTestFormula, pro_football_8_threads, Edition::PF, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(powerRatingCharts, SeasonRebuildEveryDate, true)->Unit(benchmark::kMillisecond);
