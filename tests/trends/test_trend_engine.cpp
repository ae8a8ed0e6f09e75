// The scan, filter and tally on seasons small enough to work by hand, the
// recent form, and the result cells with their significance marks.
#include <gtest/gtest.h>

#include <functional>

#include "season/date_index.h"
#include "season/numeric.h"
#include "trend_fixtures.h"
#include "trends/recent_form.h"

using namespace zb;
using namespace zb::test;

namespace {

// The team's kept slots, in order.
std::vector<int32_t> keptSlots(const TrendEngine& e, int position = 1) {
    // Element 0 of both lists is a placeholder, hence the position from 1 and the copy from
    // begin() + 1.
    const auto& kept = e.results().MatchedGames[static_cast<size_t>(position)];
    return std::vector<int32_t>(kept.begin() + 1, kept.end());
}

// s refers into ts, so ts must stay declared first. A failed ASSERT in SetUp keeps the test body
// from running, so the tests can rely on a loaded season with at least four dates.
struct Golden : ::testing::Test {
    TrendSession ts{goldenLeague()};
    Session& s = ts.s;
    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        ASSERT_GE(s.season.DateCount, 4);
    }
    // Team 1 over positions 1 to 4 of the date index, one game of the team on each.
    TrendQuery teamA() const { return teamQuery(1, 1, 4); }
};

}  // namespace

TEST_F(Golden, SlotsCarryThePreviousGameAndTheTallyItsCells) {
    TrendEngine e = ts.engine();
    e.run(teamA());
    const TrendResults& r = e.results();
    ASSERT_EQ(r.TeamGameCount[1], 4);
    const auto& slot = r.TMD_Data[1];
    // Slot 1 opens the run; 2 follows the away win as underdog that covered
    // and went under, 3 the home win as favourite, 4 the away tie on a pick.
    EXPECT_EQ(slot[1].PrevAfter, 0);
    // With no game before it, slot 1 has -1 rest days rather than 0.
    EXPECT_EQ(slot[1].RestDays, -1);
    EXPECT_EQ(slot[2].PrevAfter, 707);
    EXPECT_EQ(slot[3].PrevAfter, 331);
    EXPECT_EQ(slot[4].PrevAfter, 128);
    // Margins: won by 3, covered by 6, under by 3; won by 14, covered by
    // 7.5 and under by 0.5, both to the even whole number.
    EXPECT_EQ(std::make_tuple(slot[2].PrevMarginSU, slot[2].PrevMarginATS, slot[2].PrevMarginOU),
              std::make_tuple(3, 6, 3));
    EXPECT_EQ(std::make_tuple(slot[3].PrevMarginSU, slot[3].PrevMarginATS, slot[3].PrevMarginOU),
              std::make_tuple(14, 8, 0));
    // Element 1 counts wins in a row and element 3 ties. Two wins precede slot 3; the tie before
    // slot 4 sets the wins back to 0 and starts a run of one tie.
    EXPECT_EQ(slot[3].PrevStreakSU, (std::array<int16_t, 4>{0, 2, 0, 0}));
    EXPECT_EQ(slot[4].PrevStreakSU, (std::array<int16_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(slot[4].PrevStreakATS, (std::array<int16_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(std::make_tuple(slot[2].RestDays, slot[3].RestDays, slot[4].RestDays), std::make_tuple(7, 7, 7));
    EXPECT_EQ(slot[2].Opponent, 3);
    EXPECT_EQ(slot[2].OpponentKinds, (3 << 16) | 1 | 2 | 16 | 64);

    EXPECT_EQ(keptSlots(e), (std::vector<int32_t>{1, 2, 3, 4}));
    // A cell code is 256 times the line range plus a code for the situation: 394 and 277 lie in
    // range 1, the pick's 2 in range 0, and 1793 = 7 * 256 + 1 in range 7. Slot 4 is kept but adds
    // to none of the records below, which come to three games each.
    EXPECT_EQ(r.MatchedCells[1], (std::vector<int16_t>{0, 394, 277, 2, 1793}));
    // Under the default settings none of these records earns a mark, so they end in two blanks
    // where " *" would stand.
    const SignificanceSettings sig;
    const TrendVocabulary& v = TMS_Elaborate(Edition::PF);
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 1, v.AllLinesIndex, kAgainstSpread), "2-0-1  ");
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 1, v.AllLinesIndex, kStraightUp), "2-0-1  ");
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 1, v.AllLinesIndex, kOverUnder), "0-2-1  ");
    // The pick is neither favourite nor underdog.
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 4, v.AllLinesIndex, kAgainstSpread), "1-0-0  ");
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 5, v.AllLinesIndex, kAgainstSpread), "1-0-0  ");
    EXPECT_EQ(TMS_CellRecord(e.resultTable(), sig, 1, 0, kAgainstSpread), "0-0-1  ");
    // The push is left out of the percentage: 2 wins of 2 decided games.
    EXPECT_EQ(TMS_CellPct(e.resultTable(), 1, v.AllLinesIndex, kAgainstSpread), "100.0%");
}

TEST_F(Golden, TheFilterKeepsWhatEachConditionAsks) {
    // Each case changes a fresh copy of team A's query, so conditions cannot carry over from one
    // case to the next.
    struct Case {
        const char* what;
        std::function<void(TrendQuery&)> set;
        std::vector<int32_t> kept;
    };
    // After conditions look at the previous game, so slot 1 fails all of them. Margins are strict:
    // slot 2 follows a cover by 6 and fails "more than 6", slot 3 follows one by 8 and passes.
    // Rest limits are strict too, and slot 1 with its -1 days fails even "fewer than 8". Exact
    // lines are given in tenths, 30 for a line of 3. The last case narrows the scan itself, and
    // slots are numbered anew from the start of the range, so dates 2 and 3 give slots 1 and 2.
    const Case cases[] = {
        {"no condition", [](TrendQuery&) {}, {1, 2, 3, 4}},
        {"Winning, 2 games", [](TrendQuery& q) { q.AfterBits = after::Winning, q.AfterStreak = 2; }, {3}},
        {"Winning ATS by more than 6", [](TrendQuery& q) { q.AfterBits = after::WinningATS, q.MarginATS = 6; }, {3}},
        {"Winning by more than 3 (strict)", [](TrendQuery& q) { q.AfterBits = after::Winning, q.MarginSU = 3; }, {3}},
        {"Going Under, 2 games", [](TrendQuery& q) { q.AfterBits = after::GoingUnder, q.AfterStreak = 2; }, {3}},
        {"As Dog", [](TrendQuery& q) { q.AfterBits = after::AsDog; }, {2}},
        {"On the road and winning", [](TrendQuery& q) { q.AfterBits = after::OnTheRoad | after::Winning; }, {2}},
        {"a push covers nothing", [](TrendQuery& q) { q.AfterBits = after::WinningATS; }, {2, 3}},
        {"at home", [](TrendQuery& q) { q.OppKind = opp::Home; }, {2, 4}},
        {"head to head with B", [](TrendQuery& q) { q.OppKind = opp::HeadToHead, q.OppValue = 2; }, {1, 4}},
        {"line of 3 either way", [](TrendQuery& q) { q.OppKind = opp::ExactLine, q.OppValue = 30; }, {1}},
        {"picks", [](TrendQuery& q) { q.OppKind = opp::ExactLine, q.OppValue = 0; }, {3}},
        {"a kind of two bits above 255", [](TrendQuery& q) { q.OppKind = opp::HeadToHead | opp::Home; }, {}},
        {"fewer than 7 days", [](TrendQuery& q) { q.RestMode = rest::LessThan, q.RestLimit = 7; }, {}},
        {"fewer than 8 days", [](TrendQuery& q) { q.RestMode = rest::LessThan, q.RestLimit = 8; }, {2, 3, 4}},
        {"more than 6 days", [](TrendQuery& q) { q.RestMode = rest::MoreThan, q.RestLimit = 6; }, {2, 3, 4}},
        {"more than 7 days", [](TrendQuery& q) { q.RestMode = rest::MoreThan, q.RestLimit = 7; }, {}},
        {"an unknown rest mode", [](TrendQuery& q) { q.RestMode = 3; }, {}},
        {"October", [](TrendQuery& q) { q.DateFlags |= date_flag::Month, q.DateValue = 10; }, {4}},
        {"Sundays", [](TrendQuery& q) { q.DateFlags |= date_flag::Weekday, q.DateValue = 1; }, {1, 2, 3, 4}},
        {"early season, 7 days", [](TrendQuery& q) { q.DateFlags |= date_flag::Early, q.DateValue = 7; }, {1, 2}},
        {"late season, 14 days", [](TrendQuery& q) { q.DateFlags |= date_flag::Late, q.DateValue = 14; }, {3, 4}},
        {"the dates 2 and 3", [](TrendQuery& q) { q.FromIndex = 2, q.ToIndex = 3; }, {1, 2}},
    };
    for (const Case& c : cases) {
        TrendQuery q = teamA();
        c.set(q);
        TrendEngine e = ts.engine();
        e.run(q);
        EXPECT_EQ(keptSlots(e), c.kept) << c.what;
    }
}

TEST_F(Golden, GamesOfTheCurrentDateCountOnlyOnTheViewsThatKeepThem) {
    TrendEngineInputs in = trendEngineInputs(s);
    // This is the date of slot 3. The game is still scanned when it is not to be kept, so slot 4
    // keeps its number and the list reads 1, 2, 4.
    in.currentDate = day(2021, 9, 26);
    for (bool keep : {false, true}) {
        in.keepCurrentDate = keep;
        TrendEngine e(in);
        e.run(teamA());
        EXPECT_EQ(keptSlots(e), keep ? (std::vector<int32_t>{1, 2, 3, 4}) : (std::vector<int32_t>{1, 2, 4}));
    }
    // The inputs of a session follow its view.
    for (ViewId v : {view::TeamHistory, ViewId{32}, view::KeyTrends}) {
        s.shell.CurrentView = v;
        EXPECT_EQ(trendEngineInputs(s).keepCurrentDate, v != view::KeyTrends) << v;
    }
}

TEST_F(Golden, FilterAndTallyRunAgainOnOneScan) {
    TrendEngine e = ts.engine();
    TrendQuery q = teamA();
    // One scan serves both filters below. The tally has to follow each filter, since it works on
    // the games the filter kept.
    e.TMS_ScanGames(q);
    q.AfterBits = after::Winning;
    e.TMS_FilterGames(q);
    e.TMS_TallyResults(q);
    EXPECT_EQ(keptSlots(e), (std::vector<int32_t>{2, 3}));
    q.AfterBits = 0;
    q.OppKind = opp::Away;
    e.TMS_FilterGames(q);
    e.TMS_TallyResults(q);
    EXPECT_EQ(keptSlots(e), (std::vector<int32_t>{1, 3}));
    // The second pass replaces the first one's lists instead of adding to them; slots 1 and 3
    // carry the same cells as in the full run.
    EXPECT_EQ(e.results().MatchedCells[1], (std::vector<int16_t>{0, 394, 2}));
}

TEST_F(Golden, AQueryOfTeamsWithoutGamesAndBadNumbers) {
    TrendEngine e = ts.engine();
    TrendQuery q = teamQuery(1, 1, 4);
    q.setTeams({});
    e.run(q);
    // With no teams, just the placeholder at element 0 is left.
    EXPECT_EQ(e.results().TMD_Data.size(), 1u);
    // A range after the last game leaves every team without slots; a
    // position past the date index reads as the end of the table.
    q = teamQuery(3, 4, 4);
    e.run(q);
    EXPECT_EQ(e.results().TeamGameCount[1], 0);
    // Position 2 leaves out the first game, and the remaining three are numbered from 1.
    q = teamQuery(1, 2, 99);
    e.run(q);
    EXPECT_EQ(keptSlots(e), (std::vector<int32_t>{1, 2, 3}));
    q = teamQuery(9, 1, 4);
    EXPECT_THROW(e.run(q), ZbError);
    q = teamQuery(1, 1, 4);
    q.DateFlags = date_flag::Season;
    // The season number sits in the high byte of DateValue; 5 is not one this league can answer
    // for, and the run throws instead of keeping nothing.
    q.DateValue = 5 << 8;
    EXPECT_THROW(e.run(q), ZbError);
}

// One game a week of team A at home against B, each alone in its date.
TEST(TrendTally, LinesTotalsAndScoresFallIntoTheirCells) {
    // Lines are given from the side of team A, the home team, so a negative one makes A the
    // favourite.
    struct Row {
        const char* what;
        std::optional<double> line;
        double total;
        int visitor, home;  // points, 255 not played
        int16_t cell;
        std::array<const char*, 3> records;  // straight up, ATS, over/under
    };
    // The low part of the cell does not depend on the score: the home favourite has 21 whether it
    // covers, fails to cover or has not played, and the home underdog has 41. In the first row A
    // wins by 21 against 20.5 and the 41 points beat 40; in the fifth it loses by 1 with 3.5
    // points in hand, so it covers.
    const Row rows[] = {
        {"20.5 favourite who covers and goes over", -20.5, 40, 10, 31, 6 * 256 + 21, {"1-0-0  ", "1-0-0  ", "1-0-0  "}},
        {"24 points are the last range; a total of 999 none",
         -24,
         999,
         10,
         20,
         6 * 256 + 21,
         {"1-0-0  ", "0-1-0  ", "-----"}},
        {"a pick drawn: tie, push, no total", 0, 0, 17, 17, 1, {"0-0-1  ", "0-0-1  ", "-----"}},
        {"no line still has a total", std::nullopt, 45, 20, 30, 7 * 256 + 1, {"1-0-0  ", "-----", "1-0-0  "}},
        {"3.5 underdog who loses by one covers", 3.5, 44.5, 21, 20, 256 + 41, {"0-1-0  ", "1-0-0  ", "0-1-0  "}},
        {"not played: a cell but no count", -7, 40, 255, 255, 2 * 256 + 21, {"-----", "-----", "-----"}},
    };
    FixtureBuilder fx(Edition::PF);
    fx.team("A", "As");
    fx.team("B", "Bs");
    FixtureSeason& season = fx.season(2021);
    int16_t date = day(2021, 9, 12);
    for (const Row& r : rows) {
        FixtureGame& g = season.game(date, 2, 1).score(r.visitor, r.home).total(r.total);
        r.line ? g.line(*r.line) : g.noLine();
        // A week between games gives each row its own date, so row n is found at position n of the
        // date index.
        date = static_cast<int16_t>(date + 7);
    }
    TrendSession ts(fx, {2021, 12, 1, 12, 0, 0});
    ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
    const int16_t all = TMS_Elaborate(Edition::PF).AllLinesIndex;
    for (int16_t p = 1; p <= static_cast<int16_t>(std::size(rows)); ++p) {
        const Row& r = rows[p - 1];
        TrendEngine e = ts.engine();
        // The range from p to p holds one game, so any count in the table comes from this row.
        e.run(teamQuery(1, p, p));
        // The game not played must be kept as well; it is the tally, not the filter, that passes
        // it over.
        ASSERT_EQ(e.results().MatchedCount[1], 1) << r.what;
        EXPECT_EQ(e.results().MatchedCells[1][1], r.cell) << r.what;
        const int range = r.cell / 256;
        for (int k = 0; k < 3; ++k) {
            // Columns come in threes of wins, losses and ties: straight up from 1, against the
            // spread from 4, over/under from 7.
            const int column = 1 + 3 * k;
            EXPECT_EQ(TMS_CellRecord(e.resultTable(), {}, 1, all, column), r.records[static_cast<size_t>(k)])
                << r.what << " column " << column;
            // The all-lines row is the sum of the ranges.
            EXPECT_EQ(e.resultTable()(1, all, column), e.resultTable()(1, range, column)) << r.what;
        }
    }
}

// A team's win fraction over its last N played games before a game.
TEST(RecentForm, CountsPlayedGamesBackIntoEarlierSeasons) {
    // 2020: team 1 wins 9, loses 6 and ties 3 against team 2; 2021: one
    // game not played yet, then one more.
    FixtureBuilder fx(Edition::PF);
    fx.team("A", "As");
    fx.team("B", "Bs");
    // Team C plays no game; it is there for the case that asks about a game of another team.
    fx.team("C", "Cs");
    int16_t d = day(2020, 9, 6);
    for (int k = 0; k < 18; ++k, d = static_cast<int16_t>(d + 7)) {
        // Team 2 scores 14 in all 18 games, so 20 is a win for team 1, 10 a loss and 14 a tie.
        const int own = k < 9 ? 20 : k < 15 ? 10 : 14;
        fx.season(2020).game(d, 2, 1).score(14, own).line(-3).total(40);
    }
    fx.season(2021).game(day(2021, 9, 12), 2, 1).unplayed().line(-3).total(40);
    // Game 20 is a win for team 1, yet the cases asking at game 20 must not count it: the form
    // covers games before the one given.
    fx.season(2021).game(day(2021, 9, 19), 1, 2).score(3, 0).line(3).total(40);
    TrendSession ts(fx, {2021, 10, 1, 12, 0, 0});
    ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
    SeasonDb& db = ts.s.season;
    // Games are numbered on across seasons: 1 to 18 are those of 2020, 19 is the one not played.
    const int32_t game18 = 18, game19 = 19, game20 = 20;
    struct Case {
        int16_t team, games;
        int32_t game;
        float pct;
    };
    // A result of -1 means there is no value. 9 wins in 18 games give 0.5 because ties stay in the
    // divisor, unlike in the cell percentages, and the three ties before game 20 give 0 of 3,
    // which is 0 and not -1.
    const Case cases[] = {
        {1, 18, game19, 0.5f},                            // 9-6-3: ties count as games
        {2, 18, game19, 6 / 18.0f}, {1, 18, game18, -1},  // 17 played before it
        {1, 18, game20, 0.5f},                            // the game not played is passed over
        {1, 3, game20, 0.0f},                             // the last three were ties
        {1, 21, game20, -1},                              // fewer games in the whole list
        {3, 1, game20, -1},                               // not the team's game
        {1, 0, game20, -1},
    };
    // The first round runs before TMS_FillRecentForm has been called, the second after it has
    // filled the values for 18 games. Cases with another number of games must not be given the
    // values for 18.
    for (bool cached : {false, true}) {
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(TMS_TeamRecentPct(db, c.team, c.games, c.game), c.pct)
                << "team " << c.team << " N " << c.games << " game " << c.game << (cached ? " cached" : "");
        TMS_FillRecentForm(db, 18);
    }
    // Marked stale, the values are worked out again.
    FMS_MarkRecentFormStale(db);
    // The flag must be down before the next call, or the stored value could pass for a fresh one.
    EXPECT_EQ(db.TeamGames[1].RecentPctSet[19], 0);
    EXPECT_FLOAT_EQ(TMS_TeamRecentPct(db, 1, 18, game19), 0.5f);
}

TEST(ResultCells, SignificanceMarksPercentagesAndRecordTexts) {
    struct Mark {
        SignificanceSettings sig;
        int32_t w, l;
        bool significant;
    };
    const SignificanceSettings simple{1, 2.0, 0}, sigma{2, 1.5, 10};
    // The simple rows fit a strict test of the difference against twice the root of the decided
    // games: for 16 games the bound is 8, so 12-4 is not marked and 13-3 is. Losing records are
    // marked like winning ones. Under the second settings 6-1 stays unmarked with 7 games, fewer
    // than the 10 given as the last setting.
    const Mark marks[] = {
        {simple, 12, 4, false}, {simple, 13, 3, true}, {simple, 3, 13, true}, {simple, 4, 12, false},
        {simple, 7, 2, false},  {simple, 8, 1, true},  {simple, 0, 0, false}, {simple, 4, 0, false},
        {sigma, 8, 2, true},    {sigma, 7, 3, false},  {sigma, 6, 1, false},  {sigma, 2, 8, true},
    };
    for (const Mark& m : marks)
        EXPECT_EQ(TMS_SignificanceMark(m.sig, m.w, m.l), m.significant ? " *" : "  ")
            << m.w << "-" << m.l << " method " << m.sig.method;

    ResultCounts t;
    t.reset(8);
    // Writes wins, losses and ties into three neighbouring columns of situation 1, replacing what
    // the case before left there.
    auto set = [&](int range, int column, std::array<int32_t, 3> v) {
        for (int k = 0; k < 3; ++k) t.at(1, range, column + k) = v[static_cast<size_t>(k)];
    };
    struct Cell {
        std::array<int32_t, 3> counts;
        const char *pct, *record, *padded;
    };
    // Ties do not enter the percentage: 10-2-5 gives 10 of 12, or 83.3%. With ties alone there is
    // nothing to divide by, so the percentage is dashes while the padded text shows 0%. 1 of 16 is
    // 6.25 and prints as 6.3%.
    const Cell cells[] = {
        {{2, 1, 0}, "66.7%", "2-1-0  ", "02-01-00     (66.7%)   "},
        {{1, 0, 0}, "100.0%", "1-0-0  ", "01-00-00     (100.0%)   "},
        {{0, 3, 0}, "0.0%", "0-3-0  ", "00-03-00     (0.0%)   "},
        {{2, 3, 0}, "40.0%", "2-3-0  ", "02-03-00     (40.0%)   "},
        {{1, 15, 0}, "6.3%", "1-15-0 *", "01-15-00     (6.3%)  *"},
        {{0, 0, 5}, "-----", "0-0-5  ", "00-00-05     (0%)   "},
        {{0, 0, 0}, "-----", "-----", "-----"},
        {{12, 3, 0}, "80.0%", "12-3-0 *", "12-03-00     (80.0%)  *"},
        {{7, 7, 1}, "50.0%", "7-7-1  ", "07-07-01     (50.0%)   "},
        {{9, 1, 0}, "90.0%", "9-1-0 *", "09-01-00     (90.0%)  *"},
        {{10, 2, 5}, "83.3%", "10-2-5 *", "10-02-05     (83.3%)  *"},
    };
    for (const Cell& c : cells)
        for (int column : {1, 4, 7}) {
            set(3, column, c.counts);
            EXPECT_EQ(TMS_CellPct(t, 1, 3, column), c.pct) << c.record;
            EXPECT_EQ(TMS_CellRecord(t, simple, 1, 3, column), c.record);
            EXPECT_EQ(TMS_CellRecordPadded(t, simple, 1, 3, column), c.padded);
        }
    // The table was reset with 8 as its last range, so 9 is out of bounds; situations start at 1,
    // so 0 is too.
    EXPECT_THROW(t(1, 9, 1), ZbError);
    EXPECT_THROW(t(0, 0, 1), ZbError);
}

TEST(ResultCells, UnitsAreCountedInDoubleFromTheSingleJuice) {
    EXPECT_NEAR(TMS_CellUnits(15, 5, 1.1f), 9.4999999, 1e-6);
    // 1.1f is slightly more than 1.1, so 15 - 5 * 1.1f comes to 9.4999999 in double and rounds to
    // 9. In single precision the product would round to 5.5 and the result to exactly 9.5, on the
    // edge of 10.
    EXPECT_EQ(TMS_WholeUnits(15, 5, 1.1f), 9);
    // With more losses than wins the bet is counted the other way round: 12 - 3 * 1.1 = 8.7, which
    // rounds to 9.
    EXPECT_EQ(TMS_WholeUnits(3, 12, 1.1f), 9);
    EXPECT_EQ(TMS_WholeUnits(5, 15, 1.0f), 10);
    EXPECT_NEAR(TMS_CellUnits(4, 4, 1.1f), 4 - 4 * 1.1, 1e-6);  // no more wins: played against
}
