// The team database build (FMS_AdjustDatabase) on a copy of the sample:
// a full rebuild for the last date of the 2020 season, and the back-test's
// walk back from that date one date at a time. Items are the games the
// built database covers (for a window method, the games in all windows);
// "dates" counts the builds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "fixtures/load_fixture.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "season/team_database.h"
#include "session/database_build.h"

using namespace zb;

namespace {

// Loads a temporary copy of the sample for one edition and times the database build in two ways:
// forced at one fixed date, and moved back one date per iteration. Both benchmarks stop with an
// error if the load failed, then pick a method through useMethod, which leaves the database built
// for lateDate. The season data's current date is the shared state: build sets it, and stepBack
// reads it back to know where it stands.
struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;
    TeamDbContext ctx;
    int16_t lateDate = 0, firstDate = 0;

    explicit Bench(Edition edition) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        SeasonDb& db = ls->session.season;
        ctx = teamDbContext(ls->session);
        ctx.ui = nullptr;
        lateDate = db.SeasonTable[2].LastDate;
        firstDate = db.SeasonTable[2].FirstDate;
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }
    SeasonDb& db() { return ls->session.season; }

    // FMS_AdjustDatabase takes no date argument, so the current date has to be set on the season
    // data before the call.
    void build(int16_t date) {
        FMS_SetCurrentDate(db(), date);
        FMS_AdjustDatabase(db(), ls->session.profile, ctx);
    }
    // Sets the force flag along with the new request and ends at lateDate, so callers can count on
    // that position whatever date was built before.
    void useMethod(int32_t method, int32_t games) {
        db().FMD_Data_Def.Request_Method = method;
        db().FMD_Data_Def.Number_Of_Games = games;
        db().ForceRebuild = -1;
        build(lateDate);
    }
    // A game between two teams of the table adds one to the GameCount of each, hence the halving:
    // three teams that met each other once give 2 + 2 + 2 = 6 sides, or 3 games. Slot 0 is skipped
    // because teams count from 1.
    int64_t gamesCovered() {
        int64_t sides = 0;
        for (size_t t = 1; t < db().FMD_Data.size(); ++t) sides += db().FMD_Data[t].GameCount;
        return sides / 2;
    }
};

void report(benchmark::State& state, int64_t games, Bench& b) {
    state.SetItemsProcessed(games);
    // kIsRate divides the iteration count by the measured time, so the figure shown is builds per
    // second.
    state.counters["dates"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["teams"] = b.db().FMD_Class1_Count;
}

void fullRebuild(benchmark::State& state, Edition edition, int32_t method, int32_t n) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    b.useMethod(method, n);
    for (auto _ : state) {
        b.db().ForceRebuild = -1;
        FMS_AdjustDatabase(b.db(), b.ls->session.profile, b.ctx);
    }
    // Every iteration builds the same date, so the coverage read once after the loop holds for all
    // of them.
    report(state, state.iterations() * b.gamesCovered(), b);
}

// One date back per iteration, from the season's last date to its middle,
// then (untimed) forward to the last date again.
void stepBack(benchmark::State& state, Edition edition, int32_t method, int32_t n) {
    Bench b(edition);
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    SeasonDb& db = b.db();
    // Half the span is rounded down: dates 100 to 151 give 100 + 51 / 2 = 125.
    const int16_t middle = static_cast<int16_t>(b.firstDate + (b.lateDate - b.firstDate) / 2);
    // The games each date's database covers, walked once beforehand.
    std::vector<int64_t> covered(static_cast<size_t>(db.DateCount) + 1, 0);
    b.useMethod(method, n);
    // Positions in covered match those in DateIndex. Counting here keeps gamesCovered, which loops
    // over all teams, out of the timed loop.
    for (int16_t p = FMS_DateIndexOf(db, b.lateDate); db.DateIndex[static_cast<size_t>(p)].Date >= middle; --p) {
        b.build(static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p)].Date));
        covered[static_cast<size_t>(p)] = b.gamesCovered();
    }
    // The walk above ended at the earliest date it covers, so the database has to go back to
    // lateDate before timing starts.
    b.useMethod(method, n);
    int64_t games = 0;
    for (auto _ : state) {
        int16_t p = FMS_DateIndexOf(db, db.Current_Date);
        // The test is on the date about to be built, not the current one, so the reset comes
        // before a step would cross the middle. It changes the current date, which is why p is
        // looked up again.
        if (db.DateIndex[static_cast<size_t>(p - 1)].Date < middle) {
            state.PauseTiming();
            b.useMethod(method, n);
            p = FMS_DateIndexOf(db, db.Current_Date);
            state.ResumeTiming();
        }
        b.build(static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p - 1)].Date));
        games += covered[static_cast<size_t>(p - 1)];
    }
    report(state, games, b);
}

}  // namespace

// The last two arguments reach useMethod as Request_Method and Number_Of_Games: 2 with 0 for the
// season-to-date runs, 3 with 6 or 10 for the rolling ones.
BENCHMARK_CAPTURE(fullRebuild, ProFootballSeasonToDate, Edition::PF, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepBack, ProFootballSeasonToDate, Edition::PF, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRebuild, ProFootballRolling6, Edition::PF, 3, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepBack, ProFootballRolling6, Edition::PF, 3, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRebuild, CollegeBasketballSeasonToDate, Edition::CB, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepBack, CollegeBasketballSeasonToDate, Edition::CB, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullRebuild, CollegeBasketballRolling10, Edition::CB, 3, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepBack, CollegeBasketballRolling10, Edition::CB, 3, 10)->Unit(benchmark::kMicrosecond);
