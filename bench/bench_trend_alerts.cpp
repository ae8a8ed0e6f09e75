// The Trend Alerts page for the busiest date of the college basketball
// sample with a generated 1 000-trend My Trends list: the whole page, and
// its trend loop against the plain loop that unpacks every trend for each
// group and side and walks the game table back for the after conditions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fixtures/load_fixture.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "shell/view_dispatch.h"
#include "trends/trend_alert_test.h"
#include "trends/trend_alerts_page.h"
#include "trends/trend_files.h"
#include "trends/trend_registration.h"
#include "trends/trend_session.h"

using namespace zb;

namespace {

// Times the alerts work for one date at three levels: the trend loop with queries unpacked
// beforehand, the plain loop, and the whole page. Each benchmark starts from Busiest, which loads
// the sample, makes the busiest date current, passes a generated list through the My Trends file
// and collects that date's game numbers. The two loops go through the same games, groups, trends
// and sides, so their hits counters can be compared directly.
TrendListData generatedList(const SeasonDb& db, int32_t trends) {
    const int32_t conditions[] = {0, after::Winning, after::Losing, after::WinningATS, after::LosingATS,
                                  after::GoingOver, after::GoingUnder, after::AtHome, after::OnTheRoad, after::AsDog};
    const int16_t kinds[] = {team_kind::One, team_kind::One, team_kind::All, team_kind::Good, team_kind::Bad};
    TrendListData list;
    for (int32_t i = 0; i < trends; ++i) {
        TrendRecord r;
        r.Def.TeamKind = kinds[i % 5];
        // The remainder plus one stays within 1 to FMD_Class1_Count, so a list longer than the
        // number of teams starts over at the first team.
        r.Def.Team = db.Class1Teams[static_cast<size_t>(1 + i % db.FMD_Class1_Count)];
        r.Def.OppKind = i % 3 == 0 ? opp::Conference : opp::Any;
        // Dividing by 5 first holds a condition for five trends in a row, so each condition meets
        // every entry of kinds, and the pairing repeats after 50 trends. For i = 7 the kind is
        // entry 2 (All), the condition entry 1 (Winning) and the streak 1 + 7 % 3 = 2.
        r.Def.AfterBits = conditions[(i / 5) % 10];
        r.Def.AfterStreak = static_cast<int16_t>(1 + i % 3);
        r.Def.RestMode = rest::Any;
        r.Def.DateFlags = date_flag::Range;
        r.Def.FromIndex = 1;
        r.Def.ToIndex = 1;
        r.Column = i % 2 ? kAgainstSpread : kOverUnder;
        r.PointRange = TMS_Elaborate(Edition::CB).AllLinesIndex;
        r.Situation = static_cast<int16_t>(1 + i % 3);
        // This follows the same parity as Column: odd trends are against the spread with direction
        // 1, even ones over/under with direction 0.
        r.Direction = static_cast<int16_t>(i % 2);
        list.Trends.push_back(r);
    }
    return list;
}

struct Busiest {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;
    TrendListData list;
    std::vector<int32_t> games;

    Busiest() {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(Edition::CB, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        // After a failed load the list and games stay empty, and each benchmark checks the result
        // itself before using them.
        if (ls->result != LoadResult::Loaded) return;
        Session& s = ls->session;
        SeasonDb& db = s.season;
        int16_t busiest = 1;
        // With >= the last of equally busy dates wins: counts of 3, 8 and 8 pick position 3.
        for (int16_t p = 1; p <= db.DateCount; ++p)
            if (db.DateIndex[p].Games >= db.DateIndex[busiest].Games) busiest = p;
        FMS_SetCurrentDate(db, static_cast<int16_t>(db.DateIndex[busiest].Date));
        list = generatedList(db, 1000);
        TMS_SaveMyTrends(s, list);
        // Emptied so that the loops work on what the file gives back, not on the records built in
        // memory.
        list = TrendListData{};
        TMS_LoadMyTrends(s, list);
        const DateIndexEntry& d = db.DateIndex[busiest];
        // A date's games lie side by side in the game table: a FirstGame of 40 with 3 games gives
        // 40, 41 and 42.
        for (int32_t g = d.FirstGame; g < d.FirstGame + d.Games; ++g) games.push_back(g);
    }
};

// Head-to-head trends on all, good or bad teams belong to no group. The generated list has none,
// so each of its trends passes in exactly one of the four groups.
bool inGroup(int group, const TrendDef& d) {
    switch (group) {
        case 0: return d.TeamKind == team_kind::One || d.TeamKind == team_kind::Conference;
        case 1: return d.TeamKind == team_kind::All && d.OppKind != opp::HeadToHead;
        case 2: return d.TeamKind == team_kind::Good && d.OppKind != opp::HeadToHead;
        default: return d.TeamKind == team_kind::Bad && d.OppKind != opp::HeadToHead;
    }
}

// The trend loop as the page runs it: questions unpacked once, each
// team's earlier games from its own game list.
void AlertsTrendLoop(benchmark::State& state) {
    Busiest b;
    if (!b.ls || b.ls->result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = b.ls->session;
    const TrendEngineInputs in = trendEngineInputs(s);
    std::vector<TrendQuery> queries(b.list.Trends.size());
    int64_t hits = 0;
    for (auto _ : state) {
        // Unpacking stays inside the timed loop, once per trend and iteration. Entry k of queries
        // belongs to entry k of the list.
        for (int32_t k = 1; k <= b.list.upperBound(); ++k)
            queries[static_cast<size_t>(k)] = TMS_UnpackTrend(s.season, b.list.Trends[static_cast<size_t>(k)]);
        for (int32_t g : b.games)
            for (int group = 0; group < 4; ++group)
                for (int32_t k = 1; k <= b.list.upperBound(); ++k) {
                    const TrendRecord& r = b.list.Trends[static_cast<size_t>(k)];
                    if (!inGroup(group, r.Def)) continue;
                    // Both sides of the game are asked, so one trend can add a hit for each.
                    for (int16_t side : {1, 0}) hits += trendAppliesToGame(in, r, queries[static_cast<size_t>(k)], g, side);
                }
    }
    state.counters["games"] = static_cast<double>(b.games.size());
    // Dividing by the iterations gives the hits of a single pass, which does not depend on how
    // long the benchmark ran.
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Every trend unpacked for each group and side, the game table walked back.
void AlertsPlainLoop(benchmark::State& state) {
    Busiest b;
    if (!b.ls || b.ls->result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = b.ls->session;
    const TrendEngineInputs in = trendEngineInputs(s);
    int64_t hits = 0;
    for (auto _ : state)
        for (int32_t g : b.games)
            for (int group = 0; group < 4; ++group)
                for (int32_t k = 1; k <= b.list.upperBound(); ++k) {
                    const TrendRecord r = b.list.Trends[static_cast<size_t>(k)];
                    // Unpacked before the group test, so trends the group skips cost the same:
                    // with 10 games a trend is unpacked 10 x 4 = 40 times per iteration, against
                    // once in the other loop.
                    const TrendQuery q = TMS_UnpackTrend(s.season, r);
                    if (!inGroup(group, r.Def)) continue;
                    // The call below takes the record and not q, so without this the compiler
                    // could drop the unpacking that is to be measured.
                    benchmark::DoNotOptimize(q.TeamsUsed);
                    for (int16_t side : {1, 0})
                        hits += TMS_TrendAppliesToGame(in, r, g, side, EarlierGames::TableWalk);
                }
    state.counters["games"] = static_cast<double>(b.games.size());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The whole page as the program builds and shows it.
void AlertsPage(benchmark::State& state) {
    Busiest b;
    if (!b.ls || b.ls->result != LoadResult::Loaded) return state.SkipWithError("the sample does not load");
    Session& s = b.ls->session;
    registerTrends(s);
    s.shell.values.AlertsListKind = "MYTRENDS";
    // Registration, the list kind and the switch to the view come before the loop, so only
    // MD_TrendAlerts itself is timed.
    MD_Switch(s, kTrendAlertsView);
    for (auto _ : state) MD_TrendAlerts(s);
    state.counters["games"] = static_cast<double>(b.games.size());
}

}  // namespace

BENCHMARK(AlertsTrendLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(AlertsPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(AlertsPage)->Unit(benchmark::kMillisecond);
