// The formula wizard's back end on a copy of the pro football sample, from
// its first open date of November 2021:
//  - the sample walk for 17 weeks and for 100 (every week held), against
//    a plain loop of the same weekly rebuilds with every rank computed;
//  - the betting-window tally over the season to date and over the span
//    of a 17-week sample, against UT_BacktestFormula over the same dates;
//  - the selection of 10 of 32 stats on 1,600 made-up rows;
//  - the regression with K = 10 on the 17-week sample ("rotations" counts
//    the diagonalization's rotations).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fixtures/load_fixture.h"
#include "formulas/backtest.h"
#include "season/ranks_power.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "tuning/synthetic_sample.h"
#include "tuning/wizard_betting.h"
#include "tuning/wizard_regression.h"
#include "tuning/wizard_sample.h"
#include "tuning/wizard_select.h"

using namespace zb;

namespace {

// Sets up the copied sample for every benchmark here that needs a session. The folder is declared
// before the session so that it is destroyed after it.
struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;

    // When the load fails it stops before touching the session, so callers check loaded() first.
    Bench() {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls =
            std::make_unique<test::LoadedSession>(Edition::PF, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        if (!loaded()) return;
        Session& s = session();
        s.formulas.CurrentFormula.DataMethod = 1;
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        // The same target that the benchmarks below pass to the sample walk and the tally.
        s.wizard.WizardTarget = kSides;
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    Session& session() { return ls->session; }
    // Collects a sample and also records its earliest date in the session. bettingWindow and
    // backtestSameDates drop the returned sample and call this for that stored start alone.
    WizardSample sample(int16_t weeks) {
        int16_t earliest = 0;
        WizardSample w = collectWizardSample(session(), weeks, kSides, earliest);
        session().wizard.WizardSampleStart = earliest;
        return w;
    }
};

// Calls collectWizardSample directly, so the session's stored sample start is left as it was. The
// games counter comes from the last iteration.
void sampleWalk(benchmark::State& state) {
    Bench b;
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    const auto weeks = static_cast<int16_t>(state.range(0));
    int16_t games = 0;
    for (auto _ : state) {
        int16_t earliest = 0;
        WizardSample w = collectWizardSample(b.session(), weeks, kSides, earliest);
        games = w.N;
        benchmark::DoNotOptimize(w);
    }
    state.counters["games"] = games;
}

// The walk's weeks and rebuilds without the terms.
void weeklyRebuilds(benchmark::State& state) {
    Bench b;
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    SeasonDb& db = s.season;
    const auto weeks = static_cast<int16_t>(state.range(0));
    // Kept because the walk moves the current date; each iteration starts from it and returns to
    // it.
    const int16_t start = db.Current_Date;
    for (auto _ : state) {
        int32_t date = start;
        for (int w = 1; w <= weeks; ++w) {
            int16_t count = 0;
            // Steps back a week at a time over weeks without games, until one has games or the
            // date is no longer after the first game. Once that point is passed with nothing
            // found, the loop is not entered again, so the remaining weeks of a 100-week run cost
            // almost nothing.
            while (count == 0 && date > db.GameTable[1].Date) {
                date -= 7;
                count = FMS_GamesForDate(db, static_cast<int16_t>(date));
            }
            if (count == 0) continue;
            // Moves to the date of the first game listed for the week, so the next step of 7 days
            // counts from a date that has games.
            date = db.GameTable[static_cast<size_t>(db.WeekGames[1])].Date;
            FMS_SetCurrentDate(db, static_cast<int16_t>(date));
            FMS_AdjustDatabase(s, s.shell.CurrentView);
            // Brings the ranks up to date for every week, so their cost is part of each rebuild.
            makeRanksCurrent(db);
        }
        // Puts the starting date and its tables back for the next iteration. This is timed too, so
        // 17 weeks with games cost 18 rebuilds.
        FMS_SetCurrentDate(db, start);
        FMS_AdjustDatabase(s, s.shell.CurrentView);
    }
}

// Dates of -1: the season to date; 17: the span of a 17-week sample.
void bettingWindow(benchmark::State& state) {
    Bench b;
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    b.sample(17);
    const auto span = static_cast<int16_t>(state.range(0));
    int16_t dates = 0;
    for (auto _ : state) {
        // The tally can change dates to the span it covered, so the argument is put back before
        // each call. The counter then reports the value left by the last one.
        dates = span;
        if (!MV_GetBettingWindow(b.session(), dates, kSides)) return state.SkipWithError("the tally failed");
    }
    state.counters["dates"] = dates;
}

// Runs the tally once outside the clock, only to turn the argument into a span of dates, then
// times the back-test over that span.
void backtestSameDates(benchmark::State& state) {
    Bench b;
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    b.sample(17);
    Session& s = b.session();
    int16_t dates = static_cast<int16_t>(state.range(0));
    MV_GetBettingWindow(s, dates, kSides);  // the span it tallies
    BacktestRun run;
    run.range = backtestRange(s.season, dates);
    // Leaves the progress meter out, so that drawing it does not count in the time.
    run.showMeter = false;
    for (auto _ : state) {
        BacktestResult r;
        if (!UT_BacktestFormula(s, run, r)) return state.SkipWithError("the back-test failed");
        benchmark::DoNotOptimize(r);
    }
    state.counters["dates"] = dates;
}

void selectTenOfThirtyTwo(benchmark::State& state) {
    // The fixed seed gives the same rows on every run of the program.
    std::mt19937 noise(9);
    std::normal_distribution<float> n(0.0f, 6.0f);
    const WizardSample sample = test::syntheticSample(1600, [&](const test::Terms& t) {
        float y = 0;
        // Twelve stats carry the signal: terms 6, 8 and so on up to 28, with weights rising from
        // 0.1 to 1.2. For s = 12 that is 1.2 times term 28. Noise with a deviation of 6 is added
        // on top, and ten stats are then to be picked.
        for (int s = 1; s <= 12; ++s) y += 0.1f * static_cast<float>(s) * t[static_cast<size_t>(s * 2 + 4)];
        return y + n(noise);
    });
    for (auto _ : state) {
        StatSelection sel = selectWizardStats(sample, 10);
        if (sel.failedPick) return state.SkipWithError("a fit failed");
        benchmark::DoNotOptimize(sel);
    }
}

void regressionTenStats(benchmark::State& state) {
    Bench b;
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    const WizardSample sample = b.sample(17);
    // The sample and the selection are made once, so the loop times the regression alone.
    const StatSelection sel = selectWizardStats(sample, 10);
    if (sel.failedPick) return state.SkipWithError("the selection failed");
    int rotations = 0;
    for (auto _ : state) {
        RegressionResult r = buildWizardRegression(sample, sel.stats, 10);
        if (!r.built()) return state.SkipWithError("the regression failed");
        rotations = r.rotations;
        benchmark::DoNotOptimize(r);
    }
    state.counters["games"] = sample.N;
    state.counters["rotations"] = rotations;
}

}  // namespace

// Each Arg is a benchmark of its own and reaches the function as state.range(0). Each builds its
// own Bench before the loop, so copying and loading the sample is not timed.
BENCHMARK(sampleWalk)->Arg(17)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(weeklyRebuilds)->Arg(17)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(bettingWindow)->Arg(-1)->Arg(17)->Unit(benchmark::kMicrosecond);
BENCHMARK(backtestSameDates)->Arg(-1)->Arg(17)->Unit(benchmark::kMicrosecond);
BENCHMARK(selectTenOfThirtyTwo)->Unit(benchmark::kMillisecond);
BENCHMARK(regressionTenStats)->Unit(benchmark::kMicrosecond);
