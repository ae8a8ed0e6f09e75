// The Trend Seeker's counts, limits and search: the estimate and the exact
// count of the window's settings, which cells become trends, a search on
// a hand-worked league, the shape of the lists on random leagues, the
// same list on any number of threads, and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

#include "random_league.h"
#include "season/errors.h"
#include "season/season_db.h"
#include "trend_fixtures.h"
#include "trends/trend_seeker.h"
#include "trends/trend_texts.h"

using namespace zb;
using namespace zb::test;

namespace {

// Settings become a plan for one database and edition, the plan is counted or handed to workers,
// and the kept trends come back as one ordered list. The tests follow that path: worked figures
// for the counts, texts and limits come first, then whole searches. Most searches go through one
// helper, which also checks the found and index counts of the run. The list of a single thread is
// the reference for runs with more threads and for cancelled ones.
SeekerSettings defaults() {
    SeekerSettings s;
    resetSeekerSettings(s);
    return s;
}

// A database of n main-list teams and nothing else, for the counts.
SeasonDb teamsOnly(int16_t n) {
    // Class1Teams counts from 1, hence the extra slot; place i simply holds team i.
    SeasonDb db;
    db.FMD_Class1_Count = n;
    db.Class1Teams.assign(static_cast<size_t>(n) + 1, 0);
    for (int16_t i = 1; i <= n; ++i) db.Class1Teams[static_cast<size_t>(i)] = i;
    return db;
}

// Every setting of a run over all dates of the loaded league.
SeekerSettings overAllDates(const Session& s, SeekerSettings st = defaults()) {
    // List entries count from 0 and date indexes from 1, so the last entry is DateCount - 1.
    st.FromEntry = 0;
    st.ToEntry = static_cast<int16_t>(s.season.DateCount - 1);
    return st;
}

// Method 2 selects the sigma test. The smaller std is, the more easily a record is significant, so
// tests lower it to get longer lists.
void useSigma(Session& s, double std) {
    s.settings.SigTestMethod = 2;
    s.settings.SigTestStd = std;
    s.settings.SigTestMin = 0;
}

// Plans and runs one search and adds checks that hold for any thread count. They are EXPECTs
// because ASSERT cannot be used in a function that returns a value. The scanned output is
// optional.
SeekerResult search(Session& s, const SeekerSettings& st, int threads, int64_t* scanned = nullptr) {
    const TrendEngineInputs in = trendEngineInputs(s);
    const SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    SeekerCounters c;
    SeekerResult r = runSeeker(in, plan, c, threads);
    if (scanned) *scanned = c.ScannedCount;
    EXPECT_EQ(c.FoundCount, static_cast<int32_t>(r.trends.size()));
    // However many workers share the run, each team query is scanned and
    // indexed once.
    const size_t queries = plan.passes.empty() ? 0 : plan.teams.size() + (plan.goodBad ? 3 : 1);
    EXPECT_EQ(c.IndexBuilds, static_cast<int32_t>(queries)) << threads << " threads";
    return r;
}

// TRND_ConditionsEqual ignores record text, units and direction, so they are compared here as
// well: two runs must agree on the results, not just on the question.
bool sameTrend(const TrendRecord& a, const TrendRecord& b) {
    return TRND_ConditionsEqual(a, b) && a.Def.Description == b.Def.Description && a.RecordText == b.RecordText &&
           a.Units == b.Units && a.Direction == b.Direction;
}

::testing::AssertionResult sameLists(const std::vector<TrendRecord>& a, const std::vector<TrendRecord>& b) {
    // The sizes are compared first so that the loop may index both lists. Order counts too, as
    // trend i is held against trend i.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " trends against " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameTrend(a[i], b[i])) return ::testing::AssertionFailure() << "trend " << i << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace

// Exact counts multiply opponents, after conditions and situations. Pro football has 41 opponents
// for each of 32 teams and 10 for all teams: 32 x 41 + 10 = 1322. Times 11 (10 after conditions
// and none) and 9 situations, this makes 130878. Not combined, the passes add up instead: (33 x 11
// + 1322) x 9 = 15165.
TEST(SeekerCounts, EstimateAndExactCountOfTheSettings) {
    struct Case {
        const char* what;
        Edition edition;
        int16_t teams;
        std::function<void(SeekerSettings&)> change;
        double estimate;  // -1: not checked
        int64_t exact;
    };
    // The college counts work the same way. Football has 130 x 134 + 5 = 17425, times 99 =
    // 1725075, where 129 of the 134 opponents are the other teams. Basketball has 353 x 357 + 5 =
    // 126026, times 99 = 12476574. Point ranges do not add to the count.
    const Case cases[] = {
        {"pro football defaults", Edition::PF, 32, [](SeekerSettings&) {}, 132759, 130878},
        {"not combined", Edition::PF, 32, [](SeekerSettings& s) { s.DoAllCombinations = false; }, -1, 15165},
        {"all combinations, 10 games, good/bad", Edition::PF, 32,
         [](SeekerSettings& s) {
             s.IncludeAfter = false;
             s.IncludeAfterMultiple = true;
             // Game limits count from entry 0, so entry 9 stands for 10 games.
             s.GameLimitEntry = 9;
             s.IncludeGoodBad = true;
         },
         -1, 96455124},
        {"college football defaults", Edition::CF, 130, [](SeekerSettings&) {}, -1, 1725075},
        {"college basketball defaults", Edition::CB, 353, [](SeekerSettings&) {}, -1, 12476574},
        {"nothing to scan", Edition::PF, 32,
         [](SeekerSettings& s) {
             s.IncludeAfter = false;
             s.IncludeOpponent = false;
         },
         0, 0},
        {"opponents alone, one situation", Edition::PF, 32,
         [](SeekerSettings& s) {
             s.IncludeAfter = false;
             // The estimate gives all teams the same 41 opponents as a single team: 33 x 41 =
             // 1353. The exact count leaves out the 31 head-to-head opponents there, which gives
             // 1322.
             s.TestAllSituations = false;
         },
         33 * 5 + 33 * 31 + 5 * 33, 32 * 41 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeekerSettings s = defaults();
        c.change(s);
        const SeasonDb db = teamsOnly(c.teams);
        // An estimate of 0 is a real expectation, so only the negative mark skips the check.
        if (c.estimate >= 0) {
            EXPECT_EQ(seekerEstimate(s, c.teams, c.edition), c.estimate);
        }
        EXPECT_EQ(Final_Seek_Count(planSeeker(s, db, TMS_Elaborate(c.edition), c.edition)), c.exact);
    }
    // A zero is left out of the potential text, though the found text shows it.
    EXPECT_EQ(potentialText(0), " Combinations To Scan");
    EXPECT_EQ(potentialText(132759), "132759 Combinations To Scan");
    EXPECT_EQ(foundText(0), "0 Trends Found");
}

TEST(SeekerCounts, TitleOfTheSettings) {
    SignificanceSettings plain;
    EXPECT_EQ(seekerTitle(defaults(), plain, "9/12/2021 To 9/26/2021"),
              "Test After One At A Time (up to 1 games), Test Opponents One at a Time, Combine After and Opponents, "
              "\r\nInclude Point Ranges, Include Game Situations,  Sample Limit = 1,  Units Limit = 1,  Pct Limit = "
              "50, \r\ndefault significance, 9/12/2021 To 9/26/2021\r");

    SeekerSettings s = defaults();
    s.MustWinBy = true;
    s.Margin = 5;
    // The combination flag itself stays on, but its text disappears together with that of the
    // opponents.
    s.IncludeOpponent = false;  // and combining with it
    s.IncludeGoodBad = true;
    s.TestPointRanges = false;
    s.TestAllSituations = false;
    s.PctLimit = 55;
    SignificanceSettings sigma;
    sigma.method = 2;
    sigma.std = 1.5;
    const std::string title = seekerTitle(s, sigma, "x");
    EXPECT_EQ(title,
              "Test After One At A Time (up to 1 games), Must win or cover by 5 pts, Test Good/Bad Teams, \r\n"
              "Ignore Point Ranges, Ignore Game Situations,  Sample Limit = 1,  Units Limit = 1,  Pct Limit = 55, "
              "\r\n1.5 sigma significance, x\r");
    EXPECT_EQ(finishedTitle(title, 7, false), title + "7 Trends Found");
    EXPECT_EQ(finishedTitle(title, 0, true), title + "0 Trends Found, WARNING!  Seeker was cancelled before it completed!");
}

TEST(SeekerCounts, DateFilterOfTheOptions) {
    TrendSession ts{pageLeague({})};
    const SeasonDb& db = ts.s.season;
    const TrendVocabulary& v = TMS_Elaborate(Edition::PF);
    SeekerSettings s = defaults();
    s.FromEntry = 0;
    s.ToEntry = 2;
    s.FilterOption = seeker_date::Late;
    s.DayLimit = 30;
    SeekerDateFilter f = seekerDateFilter(s, db, v);
    EXPECT_EQ(f.DateFlags, date_flag::Range | date_flag::Late);
    EXPECT_EQ(f.DateValue, 30);
    // The filter turns list entries into date indexes: entry 0 becomes 1 and entry 2 becomes 3.
    EXPECT_EQ(f.FromIndex, 1);
    EXPECT_EQ(f.ToIndex, 3);
    EXPECT_EQ(f.DateText, db.DateTexts[1] + " To " + db.DateTexts[3] + " Late Season Games, More than 30 days");

    // The settings object is reused, so the range entries from above are still set; in season mode
    // the Range flag is absent.
    s.RangeOption = seeker_date::Season;
    s.SeasonIndex = 1;
    s.FilterOption = seeker_date::Month;
    s.Month = 10;
    f = seekerDateFilter(s, db, v);
    EXPECT_EQ(f.DateFlags, date_flag::Season | date_flag::Month);
    // The season index goes into the high byte and the month into the low one: 1 x 256 + 10 = 266.
    EXPECT_EQ(f.DateValue, 256 + 10);
    EXPECT_EQ(f.DateText, " During the Month of OctoberDuring the 2021 Season");
    EXPECT_EQ(dayLimitText(1), "1 day");
    EXPECT_EQ(seekerDayCount(db), 15);  // 9/12 to 9/26, and a tenth more (14 x 1.1 = 15.4)
}

TEST(SeekerKeepTrend, LimitsOfSampleUnitsAndPercentage) {
    struct Case {
        int32_t w, l, p;
        int16_t sample, units;
        double pct;
        bool kept;
        int32_t wholeUnits;
    };
    // Units are those of the better side: 3-12 gives 12 - 3 x 1.1 = 8.7, rounded to 9. The sample
    // and units limits must be exceeded, not just reached. Pushes count as games but leave the
    // units alone.
    const Case cases[] = {
        {15, 5, 0, 1, 8, 50, true, 9},   // 15 - 5.5000001 rounds to 9, not 10
        {15, 5, 0, 1, 9, 50, false, 9},  //
        {3, 12, 0, 1, 1, 79, true, 9},   // 20% passes below 21
        {3, 12, 0, 1, 1, 80, false, 9},  // and not below 20
        {6, 4, 0, 1, 1, 50, true, 2},    // 50 takes either side of even
        {4, 6, 0, 1, 1, 50, true, 2},
        {9, 1, 0, 10, 1, 50, false, 8},  // 10 games is not more than 10
        {9, 1, 1, 10, 1, 50, true, 8},   // 11 is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "-" << c.l << "-" << c.p);
        const KeptCell k = KeepTrend(c.w, c.l, c.p, 1.1f, c.sample, c.units, c.pct);
        EXPECT_EQ(k.kept, c.kept);
        // The units are expected for refused cells too, so they must be worked out whichever limit
        // fails.
        EXPECT_EQ(k.units, c.wholeUnits);
    }
}

// pageLeague's three weeks, a 1-sigma test and more than 2 games: Harbor
// City covered and went under in all three; all teams went under after a
// home game (Harbor City 9/26, Ridgeport 9/19, Lakeside 9/26; Mill Town's
// 9/19 game had no total) and are 2-6-2 over the total in all.
TEST(SeekerSearch, HandWorkedLeagueGivesItsTrendsInOrder) {
    TrendSession ts{pageLeague({})};
    Session& s = ts.s;
    useSigma(s, 1.0);
    SeekerSettings st = overAllDates(s);
    st.IncludeOpponent = false;
    st.TestAllSituations = false;
    st.TestPointRanges = false;
    // The limit must be exceeded, so 2 still lets the three-game records through.
    st.SampleLimit = 2;
    int64_t scanned = 0;
    const SeekerResult r = search(s, st, 2, &scanned);
    const int16_t all = TMS_Elaborate(Edition::PF).AllLinesIndex;
    struct Expected {
        int16_t kind, team;
        int32_t afterBits;
        int16_t column;
        const char* record;
        float units;
        int16_t direction;
    };
    // The order is expected as well: the single team before all teams, and for all teams the after
    // condition before the plain record. The last units are 6 - 2 x 1.1 = 3.8, rounded to 4.
    // Direction is 1 for the covered spread and 0 for the under.
    const Expected expected[] = {
        {team_kind::One, 1, 0, kAgainstSpread, "3-0-0 *", 3, 1},
        {team_kind::One, 1, 0, kOverUnder, "0-3-0 *", 3, 0},
        {team_kind::All, 0, after::AtHome, kOverUnder, "0-3-0 *", 3, 0},
        {team_kind::All, 0, 0, kOverUnder, "2-6-2 *", 4, 0},
    };
    // The loop indexes expected by the trend's place, so a wrong count has to end the test here.
    ASSERT_EQ(r.trends.size(), std::size(expected));
    for (size_t i = 0; i < r.trends.size(); ++i) {
        SCOPED_TRACE(i);
        const TrendRecord& t = r.trends[i];
        const Expected& e = expected[i];
        EXPECT_EQ(t.Def.TeamKind, e.kind);
        if (e.kind == team_kind::One) {
            EXPECT_EQ(t.Def.Team, e.team);
        }
        EXPECT_EQ(t.Def.AfterBits, e.afterBits);
        EXPECT_EQ(t.Def.AfterStreak, 1);
        EXPECT_EQ(t.Def.OppKind, opp::Any);
        EXPECT_EQ(t.Def.OppValue, 1);
        EXPECT_EQ(t.Def.RestMode, rest::Any);
        EXPECT_EQ(t.Def.DateFlags, date_flag::Range);
        EXPECT_EQ(t.Def.FromIndex, 1);
        EXPECT_EQ(t.Def.ToIndex, s.season.DateCount);
        EXPECT_EQ(t.Def.MarginATS, 0);
        EXPECT_EQ(t.Column, e.column);
        EXPECT_EQ(t.PointRange, all);
        EXPECT_EQ(t.Situation, 1);
        // The record text is filled with blanks to 20 characters, and they are part of the
        // comparison.
        EXPECT_EQ(t.RecordText, std::string(e.record) + std::string(20 - std::strlen(e.record), ' '));
        EXPECT_EQ(t.Units, e.units);
        EXPECT_EQ(t.Direction, e.direction);
        // The stored description must be the one that the unpacked record gives, so text and
        // conditions cannot drift apart.
        EXPECT_EQ(t.Def.Description, TMS_Describe(s.season, TMS_Elaborate(Edition::PF), TMS_UnpackTrend(s.season, t)));
    }
    EXPECT_FALSE(r.cancelled);
    // 5 teams and all teams, 10 after conditions and none, one situation.
    EXPECT_EQ(scanned, 6 * 11);
}

// Many trends on random leagues: a low bar keeps most significant cells.
TEST(SeekerSearch, ListsHoldOnlyWhatTheSettingsTry) {
    for (uint32_t seed : {3u, 5u, 7u}) {  // three editions
        const RandomLeague league = randomLeague(seed);
        LoadedSession ls(*league.fx, league.today, {league.formula});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " edition " << s.profile.EditionCode);
        useSigma(s, 0.5);
        s.settings.GoodBad_ngames = 3;  // short seasons have good and bad teams too
        const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
        SeekerSettings st = overAllDates(s);
        st.IncludeGoodBad = true;
        st.GameLimitEntry = 1;
        const SeekerResult r = search(s, st, 4);
        // On a short or empty list the checks in the loop below could pass without meeting the
        // cases they are for.
        ASSERT_GT(r.trends.size(), 100u);
        bool ranges = false, stadium = false;
        int rank = 0;  // single teams, then all, good and bad teams
        for (const TrendRecord& t : r.trends) {
            const int kindRank = t.Def.TeamKind == team_kind::One    ? 0
                                 : t.Def.TeamKind == team_kind::All  ? 1
                                 : t.Def.TeamKind == team_kind::Good ? 2
                                                                     : 3;
            // The rank may stay or rise but not fall, so the groups cannot mix. Its final value of
            // 3 shows that bad teams were reached.
            EXPECT_GE(kindRank, rank);
            rank = kindRank;
            EXPECT_NE(t.PointRange, v.NoLinesIndex);
            EXPECT_TRUE(t.Column == kAgainstSpread || t.Column == kOverUnder);
            ranges |= t.PointRange != v.AllLinesIndex;
            // A team never meets itself, and all teams have no head-to-head opponents, which is
            // also why their exact count is smaller.
            if (t.Def.OppKind == opp::HeadToHead) {
                EXPECT_NE(t.Def.TeamKind, team_kind::All);
                if (t.Def.TeamKind == team_kind::One) {
                    EXPECT_NE(t.Def.OppValue, t.Def.Team);
                }
            }
            if (t.Def.OppKind == opp::Stadium) {
                stadium = true;
                EXPECT_NE(t.Def.OppValue, 1);
            }
            EXPECT_NE(t.Def.OppKind, opp::RegularSeason);
        }
        EXPECT_TRUE(ranges);
        EXPECT_EQ(rank, 3);
        // This checks both directions: pro football must yield at least one stadium trend, and the
        // other editions none.
        EXPECT_EQ(stadium, s.profile.edition == Edition::PF);

        // Without point ranges and situations: All Lines and All Games only,
        // and a ninth of the cells.
        st.TestPointRanges = false;
        int64_t withSituations = 0, without = 0;
        search(s, st, 4, &withSituations);
        st.TestAllSituations = false;
        const SeekerResult narrow = search(s, st, 4, &without);
        // Both runs have point ranges off already, so the factor 9 comes from the situations
        // alone.
        EXPECT_EQ(withSituations, 9 * without);
        for (const TrendRecord& t : narrow.trends) {
            EXPECT_EQ(t.PointRange, v.AllLinesIndex);
            EXPECT_EQ(t.Situation, 1);
        }

        // Not combined, the two passes never keep one trend twice.
        st.DoAllCombinations = false;
        const SeekerResult passes = search(s, st, 4);
        // Each pair is compared once, and the first duplicate ends the test.
        for (size_t i = 0; i < passes.trends.size(); ++i)
            for (size_t k = i + 1; k < passes.trends.size(); ++k)
                ASSERT_FALSE(TRND_ConditionsEqual(passes.trends[i], passes.trends[k])) << i << " and " << k;
    }
}

TEST(SeekerSearch, SameListOnAnyNumberOfThreads) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        const RandomLeague league = randomLeague(seed);
        LoadedSession ls(*league.fx, league.today, {league.formula});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        useSigma(s, 0.7);
        // The first copy keeps the defaults; the second runs two passes with several games back;
        // the third adds good and bad teams, a margin and a month filter.
        std::vector<SeekerSettings> settings(3, overAllDates(s));
        settings[1].IncludeAfter = false;
        settings[1].IncludeAfterMultiple = true;
        settings[1].GameLimitEntry = 2;
        settings[1].DoAllCombinations = false;
        settings[2].IncludeGoodBad = true;
        settings[2].MustWinBy = true;
        settings[2].Margin = 3;
        settings[2].FilterOption = seeker_date::Month;
        settings[2].Month = 9;
        for (size_t k = 0; k < settings.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " settings " << k);
            int64_t scanned1 = 0, scanned = 0;
            const SeekerResult one = search(s, settings[k], 1, &scanned1);
            // Two empty lists would compare equal, so the reference must hold something.
            EXPECT_FALSE(one.trends.empty());
            for (int threads : {2, 8}) {
                const SeekerResult many = search(s, settings[k], threads, &scanned);
                EXPECT_TRUE(sameLists(many.trends, one.trends)) << threads << " threads";
                EXPECT_EQ(scanned, scanned1);
            }
            const TrendEngineInputs in = trendEngineInputs(s);
            // The count worked out from the plan must equal the number of cells really scanned,
            // which ties the counting code to the search.
            EXPECT_EQ(scanned1, Final_Seek_Count(planSeeker(settings[k], s.season, *in.vocabulary, s.profile.edition)));
        }
    }
}

TEST(SeekerSearch, CancelKeepsTheStartOfTheList) {
    const RandomLeague league = randomLeague(21);
    LoadedSession ls(*league.fx, league.today, {league.formula});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    useSigma(s, 0.7);
    SeekerSettings st = overAllDates(s);
    st.IncludeAfter = false;
    st.IncludeAfterMultiple = true;
    // Looking up to 10 games back makes the run long, which gives Cancel room to fall in the
    // middle of it.
    st.GameLimitEntry = 9;
    st.DoAllCombinations = false;  // two passes
    const SeekerResult full = search(s, st, 1);
    const TrendEngineInputs in = trendEngineInputs(s);
    const SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    const int64_t total = Final_Seek_Count(plan);

    for (double share : {0.0, 0.3, 0.7}) {
        SCOPED_TRACE(share);
        // Each round starts a new job on the same plan. The wait also ends if the job finishes
        // early; with share 0 it does not wait at all, and Cancel is set right after the start.
        SeekerJob job(in, plan, 3);
        while (!job.finished() && job.counters().ScannedCount < share * total) std::this_thread::yield();
        job.counters().Cancel = true;
        const SeekerResult cut = job.take();
        // This has to end the test on failure, since the next check adds this size to full's begin
        // iterator and would run past its end.
        ASSERT_LE(cut.trends.size(), full.trends.size());
        EXPECT_TRUE(sameLists(cut.trends, std::vector<TrendRecord>(full.trends.begin(),
                                                                   full.trends.begin() + cut.trends.size())));
        // A cancelled run may hold any leading part of the full list, but one that is not marked
        // cancelled must hold all of it.
        if (!cut.cancelled) {
            EXPECT_EQ(cut.trends.size(), full.trends.size());  // it ended before Cancel
        }
        if (share == 0.0) {
            EXPECT_TRUE(cut.cancelled && cut.trends.size() < full.trends.size());
        }
    }

    // The saved list: record 0, the trends or one empty record, the title.
    SeekerResult none;
    none.cancelled = true;
    const TrendListData empty = seekerList(s, "T\r", none);
    EXPECT_EQ(empty.upperBound(), 1);
    EXPECT_EQ(empty.Title, "T\r0 Trends Found, WARNING!  Seeker was cancelled before it completed!");
    // Record 0 is not a trend, so with trends present the upper bound equals their number.
    EXPECT_EQ(seekerList(s, "T\r", full).upperBound(), static_cast<int32_t>(full.trends.size()));
}

TEST(SeekerSearch, AnErrorInAWorkerStopsTheRun) {
    TrendSession ts{pageLeague({})};
    Session& s = ts.s;
    // The low bar is needed for a trend to be kept at all; without one, nothing would be described
    // and no error would arise.
    useSigma(s, 0.5);
    SeekerSettings st = overAllDates(s);
    st.RangeOption = seeker_date::Season;
    st.SeasonIndex = 1;
    const TrendEngineInputs in = trendEngineInputs(s);
    SeekerSearch plan = planSeeker(st, s.season, *in.vocabulary, s.profile.edition);
    // The value is changed after planning, so the plan is made for a valid season and the failure
    // comes during the run. 99 goes into the high byte, where the season index belongs.
    plan.dates.DateValue = 99 << 8;  // a season the database does not hold, described when a trend is kept
    SeekerCounters c;
    // The error arises on a worker thread but must reach the caller of runSeeker as a ZbError.
    EXPECT_THROW(runSeeker(in, plan, c, 4), ZbError);
}
