// The Key Trends report for the busiest date (the last of the busiest) of the college basketball
// sample, every game's questions scanned from the first loaded date, page
// written and shown as the program does (one iteration is one report).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fixtures/load_fixture.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "season/team_lists.h"
#include "shell/view_dispatch.h"
#include "trends/key_trends_page.h"

using namespace zb;

namespace {

void KeyTrendsReport(benchmark::State& state, Edition edition) {
    test::TempFolder copy;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                          std::filesystem::copy_options::recursive);
    test::LoadedSession ls(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
    if (ls.result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = ls.session;
    SeasonDb& db = s.season;
    int16_t busiest = 1;
    for (int16_t p = 1; p <= db.DateCount; ++p)
        if (db.DateIndex[p].Games >= db.DateIndex[busiest].Games) busiest = p;
    FMS_SetCurrentDate(db, static_cast<int16_t>(db.DateIndex[busiest].Date));
    FMS_BuildTeamLists(db, s.profile, db.Current_Year);
    MD_Switch(s, view::KeyTrends);
    for (auto _ : state) MD_KeyTrends(s, 1, busiest);
    state.counters["games"] = db.DateIndex[busiest].Games;
    state.counters["dates"] = busiest;
}

}  // namespace

BENCHMARK_CAPTURE(KeyTrendsReport, college_basketball_busiest_date, Edition::CB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyTrendsReport, pro_football_busiest_date, Edition::PF)->Unit(benchmark::kMillisecond);
