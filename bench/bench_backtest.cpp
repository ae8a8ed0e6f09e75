// The back-test (UT_BacktestFormula) of one season-to-date formula over a
// whole season of dates, on a copy of the sample: from the first date of
// 2021 back over every date of 2020. One iteration is one back-test;
// "dates" and "games" count what it tested. The reference runs the same
// dates with a full team database rebuild at each, every rank included,
// which the back-test must never fall back to: it steps the database from
// date to date and ranks only the stats its formula weights.
//
// In college basketball (about 5,230 games of 390 teams in 72 dates) each
// date's build also rates every team (three schedule passes) and each game
// is predicted from the ratings; RateTeamsLastDate times the rating model
// alone on the season's last date. Pro basketball (1,230 games of 30
// teams) rates every team at home and on the road at each date.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fixtures/load_fixture.h"
#include "formulas/backtest.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "season/ranks_power.h"
#include "season/season_load.h"
#include "session/database_build.h"

using namespace zb;

namespace {

struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;
    int16_t from = 0;
    int64_t dates = 0, games = 0;

    explicit Bench(Edition edition) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        if (!loaded()) return;
        Session& s = ls->session;
        SeasonDb& db = s.season;
        s.formulas.CurrentFormula.DataMethod = 1;
        from = db.SeasonTable[3].FirstDate;
        FMS_SetCurrentDate(db, from);
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        s.ui().setStatus("");
        const SeasonEntry& season = db.SeasonTable[2];
        dates = FMS_DateIndexOf(db, from) - FMS_DateIndexOf(db, season.FirstDate);
        games = season.Games;
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    Session& session() { return ls->session; }
};

void report(benchmark::State& state, const Bench& b) {
    state.SetItemsProcessed(state.iterations() * b.games);
    state.counters["dates"] = static_cast<double>(b.dates);
    state.counters["games"] = static_cast<double>(b.games);
}

void backtestSeason(benchmark::State& state, Edition edition, bool incremental) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    for (auto _ : state) {
        BacktestResult r;
        if (!UT_BacktestFormula(s, -1, r, false, incremental)) return state.SkipWithError("the back-test failed");
        benchmark::DoNotOptimize(r);
    }
    report(state, b);
}

// The same dates and predictions, each date's database built from nothing.
void rebuildEveryDate(benchmark::State& state, Edition edition) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    SeasonDb& db = s.season;
    const PredictionContext c = predictionContext(s);
    for (auto _ : state) {
        int32_t won = 0;
        for (int32_t p = FMS_DateIndexOf(db, b.from) - 1, n = 0; n < b.dates; --p, ++n) {
            const int16_t date = static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p)].Date);
            FMS_SetCurrentDate(db, date);
            db.ForceRebuild = -1;
            FMS_AdjustDatabase(s, s.shell.CurrentView);
            makeRanksCurrent(db);
            for (int32_t g = FMS_FirstGameOfDate(db, date); g <= db.GameTableCount && db.GameTable[g].Date == date; ++g)
                won += PMS_PredictGame(c, g, EmptySituation).sideResult == 1;
        }
        benchmark::DoNotOptimize(won);
    }
    report(state, b);
}

// The rating model alone, on the team database of the 2020 season's last
// date.
void rateTeamsLastDate(benchmark::State& state, Edition edition) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    Session& s = b.session();
    SeasonDb& db = s.season;
    FMS_SetCurrentDate(db, db.SeasonTable[2].LastDate);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    const TeamDbContext ctx = teamDbContext(s);
    for (auto _ : state) {
        s.profile.rateTeams(db, s.profile, ctx);
        benchmark::DoNotOptimize(db.FMD_Power.data());
    }
    state.counters["teams"] = db.FMD_Class1_Count;
}

}  // namespace

BENCHMARK_CAPTURE(backtestSeason, ProFootball, Edition::PF, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backtestSeason, ProFootballIncremental, Edition::PF, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rebuildEveryDate, ProFootballReference, Edition::PF)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backtestSeason, CollegeBasketball, Edition::CB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backtestSeason, CollegeBasketballIncremental, Edition::CB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rebuildEveryDate, CollegeBasketballReference, Edition::CB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rateTeamsLastDate, CollegeBasketball, Edition::CB)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(backtestSeason, ProBasketball, Edition::PB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backtestSeason, ProBasketballIncremental, Edition::PB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rebuildEveryDate, ProBasketballReference, Edition::PB)->Unit(benchmark::kMillisecond);
