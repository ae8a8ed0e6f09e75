// The trend engine on a copy of the sample, pro football and college
// basketball: one team, and all teams of the main list, over every loaded
// season (the first date to the last), after two wins in a row. One
// iteration is one question; "games" counts the slots scanned. Before
// timing, the engine's kept games, cells and result table are checked
// against the per-game oracle of tests/fixtures (the benchmark stops if
// they differ), and "vs_oracle" is the oracle's time for the same question
// divided by the engine's, both in processor time of the thread, so that
// other work on the machine counts less. The recent-form cache is filled once per load,
// before the first engine, and is not part of the figures.
//
// ScanOnce repeats only the filter and tally on one kept scan, as the
// Trend Seeker does for each of its condition combinations.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>

#include "fixtures/load_fixture.h"
#include "fixtures/trend_oracle.h"
#include "trends/trend_records.h"
#include "trends/trend_session.h"

using namespace zb;

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Bench {
    test::TempFolder copy;
    std::unique_ptr<test::LoadedSession> ls;
    TrendEngineInputs in;
    TrendQuery query;
    double oracleSeconds = 0;
    int64_t slots = 0;

    Bench(Edition edition, bool allTeams) {
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<test::LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
        if (!loaded()) return;
        Session& s = ls->session;
        in = trendEngineInputs(s);
        TrendRecord stored;
        stored.Def.TeamKind = allTeams ? team_kind::All : team_kind::One;
        stored.Def.Team = s.season.Class1Teams[1];
        query = TMS_UnpackTrend(s.season, stored);
        query.OppKind = opp::Any;
        query.AfterBits = after::Winning;
        query.AfterStreak = 2;
        query.RestMode = rest::Any;
        query.DateFlags = date_flag::Range;
        query.FromIndex = 1;
        query.ToIndex = s.season.DateCount;
    }
    bool loaded() const { return ls->result == LoadResult::Loaded; }

    // Runs the oracle a few times for its time, and compares its answer.
    bool agrees() {
        TrendEngine e(in);
        e.run(query);
        const TrendResults& r = e.results();
        test::OracleResult o;
        const double start = threadSeconds();
        int runs = 0;
        do {
            o = test::trendOracle(in, query);
            ++runs;
        } while (threadSeconds() - start < 0.3);
        oracleSeconds = (threadSeconds() - start) / runs;
        if (!(o.table == r.ResultTable)) return false;
        slots = 0;
        for (size_t i = 1; i < r.MatchedGames.size(); ++i) {
            slots += r.TeamGameCount[i];
            if (o.kept[i].size() + 1 != r.MatchedGames[i].size()) return false;
            for (size_t k = 1; k < r.MatchedGames[i].size(); ++k)
                if (o.kept[i][k - 1].game != r.TMD_Data[i][static_cast<size_t>(r.MatchedGames[i][k])].GameIndex ||
                    o.kept[i][k - 1].cell != r.MatchedCells[i][k])
                    return false;
        }
        return true;
    }
};

template <class Step>
void timed(benchmark::State& state, Bench& b, Step step) {
    if (!b.loaded()) return state.SkipWithError("the sample does not load");
    if (!b.agrees()) return state.SkipWithError("the engine and the oracle disagree");
    TrendEngine e(b.in);
    e.TMS_ScanGames(b.query);
    double seconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        step(e, b.query);
        seconds += threadSeconds() - start;
        benchmark::DoNotOptimize(e.results().ResultTable(1, 0, 1));
    }
    state.SetItemsProcessed(state.iterations() * b.slots);
    state.counters["games"] = static_cast<double>(b.slots);
    state.counters["teams"] = b.query.TeamsUsed;
    state.counters["vs_oracle"] = b.oracleSeconds / (seconds / static_cast<double>(state.iterations()));
    state.counters["oracle_ms"] = b.oracleSeconds * 1e3;
}

void Question(benchmark::State& state, Edition edition, bool allTeams) {
    Bench b(edition, allTeams);
    timed(state, b, [](TrendEngine& e, const TrendQuery& q) { e.run(q); });
}

void ScanOnce(benchmark::State& state, Edition edition, bool allTeams) {
    Bench b(edition, allTeams);
    timed(state, b, [](TrendEngine& e, const TrendQuery& q) {
        e.TMS_FilterGames(q);
        e.TMS_TallyResults(q);
    });
}

}  // namespace

BENCHMARK_CAPTURE(Question, pro_football_one_team, Edition::PF, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Question, pro_football_all_teams, Edition::PF, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Question, college_basketball_one_team, Edition::CB, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Question, college_basketball_all_teams, Edition::CB, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanOnce, pro_football_all_teams, Edition::PF, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanOnce, college_basketball_all_teams, Edition::CB, true)->Unit(benchmark::kMicrosecond);
