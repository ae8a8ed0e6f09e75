// The engine against the oracle of tests/fixtures and against the engine
// as it stood before the word-parallel counts (the reference copy in
// tests/fixtures) on seeded random leagues and queries: the same kept
// games, cell codes and result table, and filters run again on one scan
// as the pages run them. Several engines on one database at once give
// what one gives alone.
#include <gtest/gtest.h>

#include <thread>

#include "fixtures/reference_inputs.h"
#include "fixtures/trend_oracle.h"
#include "random_league.h"
#include "trends/trend_session.h"

using namespace zb;
using namespace zb::test;

namespace {

// Builds one random league per seed, puts random queries to the engine, and reduces each answer to
// an Outcome that is compared with the oracle's and the reference's. The engine and the reference
// then filter and tally a second query on the slots they have already scanned. The last test has
// worker threads run queries at once and checks them against answers worked out beforehand on one
// thread. Block p covers seeds 25p to 25p + 24, so the eight blocks cover 0 to 199.
constexpr uint32_t kSeedsPerBlock = 25;
constexpr int kQueriesPerLeague = 40;

// Kept lists are compared in order, so the same games in another order count as different. Element
// 0 of kept stays empty, because the teams of a query are numbered from 1.
struct Outcome {
    std::vector<std::vector<OracleGame>> kept;
    ResultCounts table;
    bool operator==(const Outcome& o) const {
        if (kept.size() != o.kept.size() || !(table == o.table)) return false;
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i].size() != o.kept[i].size()) return false;
            for (size_t k = 0; k < kept[i].size(); ++k)
                if (kept[i][k].game != o.kept[i][k].game || kept[i][k].cell != o.kept[i][k].cell) return false;
        }
        return true;
    }
};

// The program's engine or the reference.
template <class Engine>
Outcome outcomeOf(const Engine& e) {
    const auto& r = e.results();
    Outcome o;
    // The all-lines index is also the last row of the table, so the copy below runs up to and
    // including it.
    const int16_t all = r.ResultTable.allLinesIndex();
    o.table.reset(all);
    for (int sit = 1; sit <= 9; ++sit)
        for (int range = 0; range <= all; ++range)
            for (int column = 1; column <= 9; ++column) o.table.at(sit, range, column) = r.ResultTable(sit, range, column);
    o.kept.resize(r.MatchedGames.size());
    // Both levels start at 1 because element 0 is a placeholder. MatchedGames holds slot numbers,
    // which are turned into GameIndex here so that the comparison does not hang on how an engine
    // numbers its slots.
    for (size_t i = 1; i < r.MatchedGames.size(); ++i)
        for (size_t k = 1; k < r.MatchedGames[i].size(); ++k)
            o.kept[i].push_back(
                {r.TMD_Data[i][static_cast<size_t>(r.MatchedGames[i][k])].GameIndex, r.MatchedCells[i][k]});
    return o;
}

std::string describe(const TrendQuery& q) {
    std::string t = "kind " + std::to_string(q.TeamKind) + " teams " + std::to_string(q.TeamsUsed) + " opp " +
                    std::to_string(q.OppKind) + "/" + std::to_string(q.OppValue) + " after " +
                    std::to_string(q.AfterBits) + " x" + std::to_string(q.AfterStreak) + " margins " +
                    std::to_string(q.MarginSU) + "/" + std::to_string(q.MarginATS) + "/" + std::to_string(q.MarginOU) +
                    " rest " + std::to_string(q.RestMode) + "/" + std::to_string(q.RestLimit) + " dates " +
                    std::to_string(q.DateFlags) + "/" + std::to_string(q.DateValue) + " " +
                    std::to_string(q.FromIndex) + ".." + std::to_string(q.ToIndex);
    return t;
}

struct Differential : ::testing::TestWithParam<uint32_t> {};

}  // namespace

TEST_P(Differential, EngineAndOracleKeepAndCountTheSameGames) {
    int64_t keptGames = 0, keptAfterQueries = 0;
    for (uint32_t seed = GetParam() * kSeedsPerBlock; seed < (GetParam() + 1) * kSeedsPerBlock; ++seed) {
        const RandomLeague league = randomLeague(seed);
        LoadedSession ls(*league.fx, league.today, {league.formula});
        ASSERT_EQ(ls.result, LoadResult::Loaded) << "seed " << seed;
        Session& s = ls.session;
        // Query n depends on all the draws before it, so a failing query is reproduced by running
        // its seed from query 0.
        std::mt19937 rng(seed * 7919u + 1);
        for (int n = 0; n < kQueriesPerLeague; ++n) {
            randomTrendSettings(rng, s);
            const TrendQuery q = randomTrendQuery(rng, s, league);
            // The inputs are taken after the settings are drawn. The oracle and the reference get
            // theirs from this engine, so all three answer under the same settings.
            TrendEngine e(trendEngineInputs(s));
            e.run(q);
            OracleResult oracle = trendOracle(e.inputs(), q);
            const Outcome engine = outcomeOf(e);
            const Outcome expected{std::move(oracle.kept), std::move(oracle.table)};
            ASSERT_TRUE(engine == expected) << "seed " << seed << " query " << n << ": " << describe(q);
            reference::TrendEngine ref(reference::inputsOf(e.inputs()));
            ref.run(q);
            ASSERT_TRUE(outcomeOf(ref) == engine) << "seed " << seed << " query " << n << ": " << describe(q);
            // Another filter on the same scan, as the pages run them.
            TrendQuery again = randomTrendQuery(rng, s, league);
            // The slots on hand were scanned for q's teams, so the second query must name the same
            // ones; a filter cannot fetch others.
            again.TeamKind = q.TeamKind;
            again.Teams = q.Teams;
            again.TeamsUsed = q.TeamsUsed;
            // Its own per-game date filter over the scanned range.
            constexpr int16_t kRange = date_flag::Range | date_flag::CurrentDatabase | date_flag::Season;
            again.DateFlags = static_cast<int16_t>((q.DateFlags & kRange) | (again.DateFlags & ~kRange));
            // The high byte belongs to the scan and stays q's, the low byte is the new filter's:
            // 0x0203 in q and 0x0507 in again give 0x0207.
            again.DateValue = static_cast<int16_t>((q.DateValue & 0xFF00) | (again.DateValue & 0xFF));
            again.FromIndex = q.FromIndex;
            again.ToIndex = q.ToIndex;
            e.TMS_FilterGames(again);
            e.TMS_TallyResults(again);
            ref.TMS_FilterGames(again);
            ref.TMS_TallyResults(again);
            ASSERT_TRUE(outcomeOf(ref) == outcomeOf(e)) << "seed " << seed << " query " << n << " again";
            for (const auto& team : engine.kept) keptGames += static_cast<int64_t>(team.size());
            if (q.AfterBits != 0 && engine.kept.size() > 1 && !engine.kept[1].empty()) ++keptAfterQueries;
        }
    }
    // The random queries keep games, also with after conditions.
    EXPECT_GT(keptGames, 0);
    // Two empty results compare equal, so agreement proves little unless games were kept. This
    // counter looks at the first team of a query alone.
    EXPECT_GT(keptAfterQueries, 0);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, Differential, ::testing::Range(0u, 8u));

TEST(TrendEngineThreads, EnginesOnOneDatabaseAtOnceGiveWhatOneGives) {
    const RandomLeague league = randomLeague(4242);
    LoadedSession ls(*league.fx, league.today, {league.formula});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    std::mt19937 rng(17);
    randomTrendSettings(rng, s);
    std::vector<TrendQuery> queries;
    for (int n = 0; n < 64; ++n) queries.push_back(randomTrendQuery(rng, s, league));
    const TrendEngineInputs in = trendEngineInputs(s);

    std::vector<Outcome> alone;
    // A new engine per query gives the baseline; the workers reuse theirs, so state left over from
    // an earlier run would show as a difference.
    for (const TrendQuery& q : queries) {
        TrendEngine e(in);
        e.run(q);
        alone.push_back(outcomeOf(e));
    }
    constexpr int kThreads = 4;
    // Sized before the threads start, so that workers write to separate elements and the vector
    // never reallocates under them.
    std::vector<Outcome> together(queries.size());
    std::vector<std::thread> workers;
    for (int w = 0; w < kThreads; ++w)
        workers.emplace_back([&, w] {
            TrendEngine e(in);  // one engine per worker, run again for each of its queries
            // Worker 1 takes queries 1, 5, 9 and so on up to 61; no two workers share an index.
            for (size_t n = static_cast<size_t>(w); n < queries.size(); n += kThreads) {
                e.run(queries[n]);
                together[n] = outcomeOf(e);
            }
        });
    for (std::thread& t : workers) t.join();
    for (size_t n = 0; n < queries.size(); ++n) EXPECT_TRUE(together[n] == alone[n]) << "query " << n;
}
