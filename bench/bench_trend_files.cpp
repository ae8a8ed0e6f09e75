// Saving My Trends on the pro football sample, the file written to disk and
// its versions moved on: one iteration is one save of a list of 100 or
// 1 000 trends beside the current file and its nine older versions (the
// folder is filled before timing starts), on the drive as it is and as a
// drive without hard links, where every version moved on is copied. An add
// is one trend the list does not hold added to such a list: the list read,
// checked and saved again (the list is put back between adds, untimed).
#include <benchmark/benchmark.h>

#include <cerrno>

#include "fixtures/load_fixture.h"
#include "season/season_load.h"
#include "trends/my_trends_add.h"
#include "trends/trend_files.h"
#include "trends/versioned_file.h"

using namespace zb;

namespace {

TrendListData generatedList(const SeasonDb& db, int32_t trends) {
    TrendListData list;
    list.Trends.emplace_back();
    for (int32_t i = 0; i < trends; ++i) {
        TrendRecord r;
        r.Def.TeamKind = team_kind::One;
        r.Def.Team = db.Class1Teams[static_cast<size_t>(1 + i % db.FMD_Class1_Count)];
        r.Def.OppKind = opp::Any;
        r.Def.AfterBits = after::Winning;
        r.Def.AfterStreak = 1;
        r.Def.RestMode = rest::Any;
        if (i % 4 == 0) r.Def.Description = "A trend the user described when storing it";
        r.Def.DateFlags = date_flag::Range;
        r.Def.FromIndex = 1;
        r.Def.ToIndex = 1;
        r.Column = kAgainstSpread;
        r.PointRange = 1;
        r.Situation = 1;
        r.RecordText = "12-4-0 *            ";
        r.Units = 7.6f;
        list.Trends.push_back(r);
    }
    return list;
}

void SaveMyTrends(benchmark::State& state) {
    test::SampleSession sample(Edition::PF, platform::CivilTime{2021, 11, 1, 12, 0, 0});
    if (sample.ls.result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = sample.ls.session;
    const TrendListData list = generatedList(s.season, static_cast<int32_t>(state.range(0)));
    for (int k = 0; k < 10; ++k) TMS_SaveMyTrends(s, list);
    for (auto _ : state) TMS_SaveMyTrends(s, list);
    state.counters["trends"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(encodeTrendList(list).size());
}

void SaveMyTrendsWithoutLinks(benchmark::State& state) {
    setVersionLinkHook([](const char*, const char*) {
        errno = EPERM;
        return -1;
    });
    SaveMyTrends(state);
    setVersionLinkHook({});
}

void AddToMyTrends(benchmark::State& state) {
    test::SampleSession sample(Edition::PF, platform::CivilTime{2021, 11, 1, 12, 0, 0});
    if (sample.ls.result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = sample.ls.session;
    const TrendListData list = generatedList(s.season, static_cast<int32_t>(state.range(0)));
    TrendRecord added = list.Trends[1];
    added.Def.AfterStreak = 2;
    for (int k = 0; k < 10; ++k) TMS_SaveMyTrends(s, list);
    for (auto _ : state) {
        state.PauseTiming();
        TMS_SaveMyTrends(s, list);
        sample.ls.fake.ui.boxes.clear();
        state.ResumeTiming();
        if (addToMyTrendsFile(s, added, "held", [](int32_t) { return std::string("added"); }) != MyTrendsAdd::Added)
            return state.SkipWithError("the trend was not added");
    }
    state.counters["trends"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(SaveMyTrends)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveMyTrendsWithoutLinks)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddToMyTrends)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
