// Recalc of a 1 000-trend My Trends list on the college basketball sample:
// every trend run again to the last date of the sample (one iteration is
// one Recalc).
// The trends are spread over 100 teams with ten conditions each, the shape
// of a list a user builds from the Team History page; trends with the same
// teams and dates share one scan.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fixtures/load_fixture.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "trends/trend_watch.h"

using namespace zb;

namespace {

TrendListData generatedList(const SeasonDb& db, int32_t trends) {
    const int32_t conditions[] = {0, after::Winning, after::Losing, after::WinningATS, after::LosingATS,
                                  after::GoingOver, after::GoingUnder, after::AtHome, after::OnTheRoad, after::AsDog};
    TrendListData list;
    const int16_t teams = std::min<int16_t>(100, db.FMD_Class1_Count);
    for (int32_t i = 0; i < trends; ++i) {
        TrendRecord r;
        r.Def.TeamKind = team_kind::One;
        r.Def.Team = db.Class1Teams[static_cast<size_t>(1 + i % teams)];
        r.Def.OppKind = i % 3 == 0 ? opp::Conference : opp::Any;
        r.Def.AfterBits = conditions[(i / teams) % 10];
        r.Def.AfterStreak = 1;
        r.Def.RestMode = rest::Any;
        r.Def.DateFlags = date_flag::Range;
        r.Def.FromIndex = 1;
        r.Def.ToIndex = 1;
        r.Column = i % 2 ? kAgainstSpread : kOverUnder;
        r.PointRange = static_cast<int16_t>(i % 4 == 0 ? 11 : i % 11);
        r.Situation = static_cast<int16_t>(1 + i % 9);
        list.Trends.push_back(r);
    }
    return list;
}

void MyTrendsRecalc(benchmark::State& state) {
    test::TempFolder copy;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                          std::filesystem::copy_options::recursive);
    test::LoadedSession ls(Edition::CB, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
    if (ls.result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = ls.session;
    // Ranges from the first loaded date to the last.
    FMS_SetCurrentDate(s.season, static_cast<int16_t>(s.season.DateIndex[s.season.DateCount].Date));
    const TrendListData list = generatedList(s.season, 1000);
    for (auto _ : state) {
        TrendListData work = list;
        trendWatchRecalcList(s, work);
        benchmark::DoNotOptimize(work.Trends.back().Units);
    }
    state.counters["trends"] = list.upperBound();
    state.counters["dates"] = s.season.DateCount;
}

}  // namespace

BENCHMARK(MyTrendsRecalc)->Unit(benchmark::kMillisecond);
