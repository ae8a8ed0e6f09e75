// The word-parallel counts and the Trend Seeker against the engine and
// search as they stood before them (the reference copy in tests/fixtures)
// and against the oracle, on seeded random leagues: the counts of every
// opponent kind and value, after combination and streak equal the
// oracle's and the reference engine's tally, and a search gives the
// reference search's list, trend for trend, under every kind of setting.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/reference_inputs.h"
#include "fixtures/reference_trend_seeker.h"
#include "fixtures/trend_oracle.h"
#include "random_league.h"
#include "season/season_db.h"
#include "trends/scan_index.h"
#include "trends/trend_seeker.h"
#include "trends/trend_session.h"
#include "trends/trend_vocabulary.h"

using namespace zb;
using namespace zb::test;

namespace {

// The same helpers in random_league.cpp have internal linkage, so this file needs its own pair.
int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

// A query the Seeker scans: one team or a team group, a date filter, and
// at times a rest condition and margins, which the index judges as the
// filter does.
TrendQuery randomScan(std::mt19937& rng, const Session& s, const RandomLeague& league) {
    TrendQuery q = randomTrendQuery(rng, s, league);
    // Half the scans cover the whole team list under kinds 3 to 5; the others keep the teams that
    // randomTrendQuery chose.
    if (chance(rng, 0.5)) {
        q.TeamKind = static_cast<int16_t>(pick(rng, 3, 5));
        std::vector<int16_t> all;
        for (int16_t t = 1; t <= s.season.TeamCount; ++t) all.push_back(t);
        q.setTeams(all);
    }
    if (chance(rng, 0.5)) q.RestMode = rest::Any;
    // One value serves all three margins here; otherwise the three separate draws of
    // randomTrendQuery stay.
    if (chance(rng, 0.5)) q.MarginSU = q.MarginATS = q.MarginOU = static_cast<int16_t>(pick(rng, 0, 4));
    // The scan must carry no opponent or after condition. The test hands those to the counter one
    // by one and puts the same ones into the queries for the oracle and the reference.
    q.OppKind = opp::Any;
    q.OppValue = 0;
    q.AfterBits = 0;
    q.AfterStreak = 0;
    return q;
}

// An opponent kind with a value it may meet, or one that keeps nothing.
std::pair<int32_t, int16_t> randomOpponent(std::mt19937& rng, const Session& s, const RandomLeague& league) {
    // One draw in twenty takes bit 14 or 15, beyond the 14 kinds that randomTrendQuery uses.
    const int32_t kind = chance(rng, 0.05) ? 1 << pick(rng, 14, 15) : 1 << pick(rng, 0, 13);
    switch (kind) {
        case opp::HeadToHead:
            // Team numbers run from 1 to TeamCount, so 0 and TeamCount + 1 name no team and try
            // both edges.
            return {kind, static_cast<int16_t>(pick(rng, 0, s.season.TeamCount + 1))};
        case opp::VsConference: {
            // The bound 5 relies on randomLeague filling in six codes; a change to that list has
            // to be followed here.
            const int16_t code = league.confCodes[static_cast<size_t>(pick(rng, 0, 5))];
            return {kind, chance(rng, 0.5) ? static_cast<int16_t>(code / 100 * 100) : code};
        }
        case opp::ExactLine: {
            const GameRecord& g = s.season.GameTable[static_cast<size_t>(pick(rng, 1, s.season.GameTableCount))];
            return {kind, static_cast<int16_t>(std::abs(g.Line[static_cast<size_t>(s.settings.Default_Lines)]))};
        }
        case opp::Stadium:
            return {kind, static_cast<int16_t>(pick(rng, 0, 5))};
        default:
            // The remaining kinds get a small number as well. All three calculations receive the
            // same one, so they must agree on it whether or not the kind uses it.
            return {kind, static_cast<int16_t>(pick(rng, 0, 2))};
    }
}

// About 15 in 100 draws have no condition, 25 have a single bit and 60 an entry of the combination
// list. Entry 0 is skipped, and the upper end follows the list's size.
int32_t randomAfter(std::mt19937& rng, const Session& s) {
    if (chance(rng, 0.15)) return 0;
    if (chance(rng, 0.3)) return 1 << pick(rng, 0, 11);
    const std::vector<int32_t>& combos = TMS_Elaborate(s.profile.edition).AfterCombos;
    return combos[static_cast<size_t>(pick(rng, 1, static_cast<int>(combos.size()) - 1))];
}

// The parameter is a block number, and each block covers ten seeds: block 2 runs seeds 20 to 29,
// so the blocks can run apart from each other.
struct Blocks : ::testing::TestWithParam<uint32_t> {};

}  // namespace

// Each scan is indexed once and then asked about 25 random conditions. For each streak the counter
// reports, its cells are compared with an oracle result worked out from the full query and with
// the reference engine's filter and tally. Streaks it does not report are checked afterwards.
TEST_P(Blocks, CountsOfEveryConditionAndStreakEqualTheOracleAndTheReference) {
    int64_t visits = 0, countedGames = 0;
    for (uint32_t seed = GetParam() * 10; seed < (GetParam() + 1) * 10; ++seed) {
        const RandomLeague league = randomLeague(seed + 9000);
        LoadedSession ls(*league.fx, league.today, {league.formula});
        ASSERT_EQ(ls.result, LoadResult::Loaded) << "seed " << seed;
        Session& s = ls.session;
        // The queries get a generator of their own, so changing how they are drawn leaves the
        // leagues as they were.
        std::mt19937 rng(seed * 31u + 7);
        for (int scans = 0; scans < 6; ++scans) {
            // The settings change with each scan, so the engine inputs are taken anew after them;
            // the line set and good and bad limits must be in place by then.
            randomTrendSettings(rng, s);
            const TrendEngineInputs in = trendEngineInputs(s);
            const TrendQuery scan = randomScan(rng, s, league);
            TrendEngine engine(in);
            // The order matters: the engine scans first, the index is built from the scanned
            // engine, and the counter works on the index.
            engine.TMS_ScanGames(scan);
            const int situations = chance(rng, 0.7) ? 9 : 1;
            const bool ranges = chance(rng, 0.7);
            ScanIndex index(engine, scan, situations, ranges);
            StreakCounter counter(index);
            reference::TrendEngine ref(reference::inputsOf(in));
            ref.TMS_ScanGames(scan);
            const int16_t all = in.vocabulary->AllLinesIndex;
            for (int n = 0; n < 25; ++n) {
                const auto [kind, value] = randomOpponent(rng, s, league);
                const int32_t bits = randomAfter(rng, s);
                const int16_t longest = static_cast<int16_t>(pick(rng, 1, 4));
                // Indexed by streak, so a longest of 3 needs four entries; entry 0 is not read.
                std::vector<bool> visited(static_cast<size_t>(longest) + 1, false);
                // Prepared ahead or found by the count, the same games.
                if (chance(rng, 0.5)) index.prepare(kind, value);
                counter.countStreaks(kind, value, bits, longest, {}, [&](int16_t streak, bool) {
                    ++visits;
                    visited[static_cast<size_t>(streak)] = true;
                    // The full query is put together again from the scan, since the oracle and the
                    // reference know nothing of the index.
                    TrendQuery q = scan;
                    q.OppKind = kind;
                    q.OppValue = value;
                    q.AfterBits = bits;
                    q.AfterStreak = streak;
                    const OracleResult oracle = trendOracle(in, q);
                    // The tally works on what the filter kept, so the two calls belong together
                    // and run again for each streak.
                    ref.TMS_FilterGames(q);
                    ref.TMS_TallyResults(q);
                    for (int sit = 1; sit <= situations; ++sit)
                        for (int r = 0; r <= all; ++r) {
                            // Without ranges, only the row for all lines is compared.
                            if (!ranges && r != all) continue;
                            for (int column : {kAgainstSpread, kOverUnder})
                                for (int k = 0; k < 3; ++k) {
                                    // The counter's three counts for a column stand in the result
                                    // tables as column, column + 1 and column + 2.
                                    const int32_t counted = counter.cells(sit, r, column)[k];
                                    countedGames += counted;
                                    // A failed assertion here leaves only this callback, so the
                                    // loops around it go on and one fault may be reported several
                                    // times.
                                    ASSERT_EQ(counted, oracle.table(sit, r, column + k))
                                        << "seed " << seed << " kind " << kind << "/" << value << " after " << bits
                                        << " x" << streak << " cell " << sit << "," << r << "," << column + k;
                                    ASSERT_EQ(counted, ref.resultTable()(sit, r, column + k));
                                }
                        }
                });
                // A streak left out keeps no game of the reference's.
                for (int16_t streak = 1; streak <= longest; ++streak) {
                    // The counter may pass over a streak only if no game meets it. The reference
                    // filters the same query, and its match counts, summed from entry 1, must come
                    // to 0; no tally is needed for that.
                    if (visited[static_cast<size_t>(streak)]) continue;
                    TrendQuery q = scan;
                    q.OppKind = kind;
                    q.OppValue = value;
                    q.AfterBits = bits;
                    q.AfterStreak = streak;
                    ref.TMS_FilterGames(q);
                    int32_t kept = 0;
                    for (size_t i = 1; i < ref.results().MatchedCount.size(); ++i)
                        kept += ref.results().MatchedCount[i];
                    ASSERT_EQ(kept, 0) << "seed " << seed << " kind " << kind << " after " << bits << " x" << streak;
                }
            }
        }
    }
    // Comparing zeros with zeros would pass as well, so each block must have reported streaks and
    // counted games.
    EXPECT_GT(visits, 0);
    EXPECT_GT(countedGames, 0);
}

// Blocks 0 to 5 make seeds 0 to 59, so leagues 9000 to 9059, far from the league seeds of the
// search test below.
INSTANTIATE_TEST_SUITE_P(SeedBlocks, Blocks, ::testing::Range(0u, 6u));

namespace {

::testing::AssertionResult sameLists(const std::vector<TrendRecord>& a, const std::vector<TrendRecord>& b) {
    // Equal sizes are settled first, so the loop can index both lists with i.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " trends against " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        // Trends are compared position by position, so the order counts too, and the units must be
        // equal to the last bit.
        const TrendDef &x = a[i].Def, &y = b[i].Def;
        const bool same = x.TeamKind == y.TeamKind && x.Team == y.Team && x.ConfCode == y.ConfCode &&
                          x.OppKind == y.OppKind && x.OppValue == y.OppValue && x.AfterBits == y.AfterBits &&
                          x.AfterStreak == y.AfterStreak && x.MarginSU == y.MarginSU && x.MarginATS == y.MarginATS &&
                          x.MarginOU == y.MarginOU && x.RestMode == y.RestMode && x.RestLimit == y.RestLimit &&
                          x.Description == y.Description && x.DateFlags == y.DateFlags &&
                          x.DateValue == y.DateValue && x.FromIndex == y.FromIndex && x.ToIndex == y.ToIndex &&
                          x.Reserved == y.Reserved && a[i].Column == b[i].Column &&
                          a[i].PointRange == b[i].PointRange && a[i].Situation == b[i].Situation &&
                          a[i].RecordText == b[i].RecordText && a[i].Units == b[i].Units &&
                          a[i].Direction == b[i].Direction;
        // The message shows the record texts alone; if they look alike, another field differs.
        if (!same)
            return ::testing::AssertionFailure() << "trend " << i << " differs: " << a[i].RecordText << " against "
                                                 << b[i].RecordText;
    }
    return ::testing::AssertionSuccess();
}

// Every kind of setting the window offers, one change each from a light
// base, and a few together.
const std::vector<std::pair<const char*, std::function<void(SeekerSettings&, Session&)>>>& variants() {
    // A static inside the function is built on first use, so it is ready when the suite below asks
    // for its size during start-up. The position of an entry decides its league seeds: add new
    // entries at the end, or the later ones move to other leagues.
    static const std::vector<std::pair<const char*, std::function<void(SeekerSettings&, Session&)>>> v = {
        {"window defaults", [](SeekerSettings&, Session&) {}},
        {"after one at a time, 3 games",
         [](SeekerSettings& st, Session&) { st.GameLimitEntry = 2; }},
        {"after combinations, 2 games",
         [](SeekerSettings& st, Session&) {
             // The combinations take the place of the single after conditions, so one flag goes
             // off as the other goes on. The label counts games, while the entry is one lower.
             st.IncludeAfter = false;
             st.IncludeAfterMultiple = true;
             st.GameLimitEntry = 1;
         }},
        {"after combinations with good and bad teams",
         [](SeekerSettings& st, Session&) {
             st.IncludeAfter = false;
             st.IncludeAfterMultiple = true;
             st.IncludeGoodBad = true;
         }},
        {"good and bad teams, 2 games",
         [](SeekerSettings& st, Session&) {
             st.IncludeGoodBad = true;
             st.GameLimitEntry = 1;
         }},
        {"must win or cover by 3",
         [](SeekerSettings& st, Session&) {
             // The margin is given together with the flag that asks for it.
             st.MustWinBy = true;
             st.Margin = 3;
         }},
        {"not combined", [](SeekerSettings& st, Session&) { st.DoAllCombinations = false; }},
        {"not combined, after combinations",
         [](SeekerSettings& st, Session&) {
             st.DoAllCombinations = false;
             st.IncludeAfter = false;
             st.IncludeAfterMultiple = true;
         }},
        {"opponents alone", [](SeekerSettings& st, Session&) { st.IncludeAfter = false; }},
        {"after alone", [](SeekerSettings& st, Session&) { st.IncludeOpponent = false; }},
        {"no situations, no ranges",
         [](SeekerSettings& st, Session&) {
             st.TestAllSituations = false;
             st.TestPointRanges = false;
         }},
        {"situations without ranges", [](SeekerSettings& st, Session&) { st.TestPointRanges = false; }},
        {"ranges without situations", [](SeekerSettings& st, Session&) { st.TestAllSituations = false; }},
        {"limits",
         [](SeekerSettings& st, Session&) {
             // Three separate limits are set at once, so a trend has to pass them together.
             st.SampleLimit = 3;
             st.UnitsLimit = 2;
             st.PctLimit = 60;
         }},
        {"sigma 1.0", [](SeekerSettings&, Session& s) {
             // These entries change the session's settings, not the Seeker's, and so must act
             // before the engine inputs are taken.
             s.settings.SigTestMethod = 2;
             s.settings.SigTestStd = 1.0;
             s.settings.SigTestMin = 0;
         }},
        {"sigma 0.5, at least 4", [](SeekerSettings&, Session& s) {
             s.settings.SigTestMethod = 2;
             s.settings.SigTestStd = 0.5;
             s.settings.SigTestMin = 4;
         }},
        {"sigma -0.5 marks even records", [](SeekerSettings&, Session& s) {
             s.settings.SigTestMethod = 2;
             // A deviation of 0 already lies above a negative threshold.
             s.settings.SigTestStd = -0.5;
             s.settings.SigTestMin = 0;
         }},
        {"juice 0.5", [](SeekerSettings&, Session& s) { s.shell.JuiceFactor = 0.5f; }},
        {"juice -1", [](SeekerSettings&, Session& s) { s.shell.JuiceFactor = -1.0f; }},
        {"current database", [](SeekerSettings& st, Session&) { st.RangeOption = seeker_date::CurrentDatabase; }},
        {"one season",
         [](SeekerSettings& st, Session& s) {
             st.RangeOption = seeker_date::Season;
             // Seasons count from 1, so this is the last one. It is known only once the league is
             // loaded, which is why a change also receives the session.
             st.SeasonIndex = s.season.SeasonCount;
         }},
        {"month", [](SeekerSettings& st, Session&) {
             st.FilterOption = seeker_date::Month;
             // Each season of randomLeague opens between September 1 and 10, so this month has
             // games every year.
             st.Month = 9;
         }},
        {"weekday", [](SeekerSettings& st, Session&) {
             st.FilterOption = seeker_date::Weekday;
             st.Weekday = 1;
         }},
        {"early season", [](SeekerSettings& st, Session&) {
             st.FilterOption = seeker_date::Early;
             st.DayLimit = 20;
         }},
        {"late season", [](SeekerSettings& st, Session&) {
             st.FilterOption = seeker_date::Late;
             st.DayLimit = 20;
         }},
        {"heaviest with sigma 1.5",
         [](SeekerSettings& st, Session& s) {
             // Combinations, good and bad teams and the low game limit are joined here, which
             // widens the search most among these entries.
             st.IncludeAfter = false;
             st.IncludeAfterMultiple = true;
             st.GameLimitEntry = 1;
             st.IncludeGoodBad = true;
             s.settings.SigTestMethod = 2;
             s.settings.SigTestStd = 1.5;
         }},
    };
    return v;
}

// The parameter is a position in variants().
struct Variants : ::testing::TestWithParam<size_t> {};
// This is also the stride between the league seeds of two variants, so another value gives nearly
// all variants other leagues.
constexpr uint32_t kLeaguesPerVariant = 6;

}  // namespace

TEST_P(Variants, SearchGivesTheReferenceList) {
    const auto& [what, change] = variants()[GetParam()];
    SCOPED_TRACE(what);
    int64_t trends = 0;
    for (uint32_t seed = 0; seed < kLeaguesPerVariant; ++seed) {
        // Variant 2 with seed 3 gives 2 * 6 + 3 + 500 = 515; no two variants share a league.
        const uint32_t leagueSeed = static_cast<uint32_t>(GetParam()) * kLeaguesPerVariant + seed + 500;
        const RandomLeague league = randomLeague(leagueSeed);
        LoadedSession ls(*league.fx, league.today, {league.formula});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        std::mt19937 rng(leagueSeed);
        randomTrendSettings(rng, s);
        SeekerSettings st;
        resetSeekerSettings(st);
        // Entries count from 0, so 0 to DateCount - 1 spans all dates of the league.
        st.FromEntry = 0;
        st.ToEntry = static_cast<int16_t>(s.season.DateCount - 1);
        // The change comes after the random settings and the reset, which could otherwise undo it,
        // and before the inputs and the plans, which have to see it.
        change(st, s);
        const TrendEngineInputs in = trendEngineInputs(s);
        const SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
        const reference::TrendEngineInputs refIn = reference::inputsOf(in);
        // Both plans come from the same settings and season, each made by its own planner with its
        // own vocabulary, so a difference in planning shows up as well.
        const reference::SeekerSearch refPlan =
            reference::planSeeker(st, s.season, *refIn.vocabulary, s.profile.edition);
        reference::SeekerCounters refCounters;
        // The reference runs once per league, and its list and counters serve for all thread
        // counts below.
        const reference::SeekerResult expected = reference::runSeeker(refIn, refPlan, refCounters, 1);
        // The list must not depend on how the work is shared out, neither in content nor in order.
        // Each run starts with fresh counters, so the totals are its own.
        for (int threads : {1, 3, 8}) {
            SeekerCounters c;
            const SeekerResult got = runSeeker(in, plan, c, threads);
            ASSERT_TRUE(sameLists(got.trends, expected.trends)) << "league " << leagueSeed << ", " << threads
                                                                 << " threads";
            // Equal lists could still hide a search that visited more or fewer candidates; the
            // counters would show that.
            EXPECT_EQ(c.ScannedCount, refCounters.ScannedCount);
            EXPECT_EQ(c.FoundCount, refCounters.FoundCount);
        }
        trends += static_cast<int64_t>(expected.trends.size());
    }
    EXPECT_GT(trends, 0);  // each variant's leagues give trends to compare
}

// The range follows the size of the table, so a new entry is run without a change here.
INSTANTIATE_TEST_SUITE_P(Settings, Variants, ::testing::Range<size_t>(0, variants().size()));
