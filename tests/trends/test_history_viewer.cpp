// The History Viewer on a small season of team B: which games a cell
// lists and where, their cells, the header, the summary of earlier games,
// and adding the trend to My Trends.
#include <gtest/gtest.h>

#include "output/row_detail.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "shell/view_dispatch.h"
#include "trend_fixtures.h"
#include "trends/history_viewer.h"
#include "trends/trend_files.h"
#include "trends/trend_registration.h"
#include "trends/trend_texts.h"

using namespace zb;
using namespace zb::test;

namespace {

// Team B's season, the current date 10/3:
//   9/5  C at B 0-10, B by 7 (-70), total 45
//   9/12 A at B 3-10, B by 7, no total
//   9/19 B at D 24-21, a pick, total 45
//   9/26 B at A 24-24, no line, total 45
//   10/3 D at B, not played, B by 3.5, total 40
//   10/10 B at C, not played, no line, no total
FixtureBuilder historyLeague() {
    FixtureBuilder fx(Edition::PF);
    for (const char* name : {"A", "B", "C", "D"}) fx.team(name, std::string(name) + "s");
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 5), 3, 2).score(0, 10).line(-7).total(45);
    s.game(day(2021, 9, 12), 1, 2).score(3, 10).line(-7).total(0);
    s.game(day(2021, 9, 19), 2, 4).score(24, 21).line(0).total(45);
    s.game(day(2021, 9, 26), 2, 1).score(24, 24).noLine().total(45);
    s.game(day(2021, 10, 3), 4, 2).unplayed().line(-3.5).total(40);
    s.game(day(2021, 10, 10), 2, 3).unplayed().noLine().total(0);
    return fx;
}

constexpr int32_t kAllGames = 8 * 256 + 1;

struct History : ::testing::Test {
    TrendSession ts{historyLeague()};
    Session& s = ts.s;
    FakeUi& ui = ts.ls->fake.ui;

    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        registerTrends(s);
        FMS_SetCurrentDate(s.season, day(2021, 10, 3));
        MD_Switch(s, view::TeamHistory);
    }
    // Opens the viewer on the query of `teams` up to the current date, as
    // the Team History row detail does, with one significant record.
    HistoryView open(std::vector<int16_t> teams, int32_t cell = kAllGames, int16_t column = kAgainstSpread) {
        TrendQuery q = teamQuery(teams[0], 1, FMS_DateIndexOf(s.season, s.season.Current_Date));
        q.setTeams(teams);
        q.Description = TMS_Describe(s.season, TMS_Elaborate(Edition::PF), q);
        s.trends.TeamHistoryQuery = q;
        s.ui().dialog.DialogMode = cell;
        RowDetailInputs& in = s.output.detail;
        in.HistoryTrends = {HistoryTrendEntry{}, HistoryTrendEntry{column, "3-1-0 *             "}};
        in.HistoryTrendCount = 1;
        in.HistoryAddAllowed = true;
        return historyViewLoad(s);
    }
    static std::vector<std::string> dates(const HistoryTeamNode& team) {
        std::vector<std::string> d;
        for (const HistoryItem& i : team.items) d.push_back(i.cells[0].substr(0, 10));
        return d;
    }
    static const HistoryItem& gameOn(const HistoryTeamNode& team, const std::string& date) {
        for (const HistoryItem& i : team.items)
            if (i.cells[0].rfind(date, 0) == 0) return i;
        throw std::runtime_error("no game on " + date);
    }
};

}  // namespace

TEST_F(History, AllLinesListsEveryGameFutureAndPastApart) {
    const HistoryView v = open({2});
    ASSERT_EQ(v.groups.size(), 2u);
    EXPECT_EQ(v.groups[0].title, "Future Games");
    EXPECT_EQ(v.groups[1].title, "Past Games");
    ASSERT_EQ(v.groups[0].teams.size(), 1u);
    EXPECT_EQ(v.groups[0].teams[0].place, "B");
    // The game of the current date is still to come; the range ran to it,
    // the viewer lists the later one as well.
    EXPECT_EQ(dates(v.groups[0].teams[0]), (std::vector<std::string>{"2021/10/03", "2021/10/10"}));
    EXPECT_EQ(dates(v.groups[1].teams[0]),
              (std::vector<std::string>{"2021/09/05", "2021/09/12", "2021/09/19", "2021/09/26"}));
    // The query keeps its own range.
    EXPECT_EQ(v.query.ToIndex, FMS_DateIndexOf(s.season, day(2021, 10, 3)));
}

TEST_F(History, EachGameShowsItsTeamsSideOfTheLineAndTotal) {
    using Cells = std::array<std::string, 7>;
    const HistoryView v = open({2, 4});
    const HistoryTeamNode& b = v.groups[1].teams[0];
    EXPECT_EQ(gameOn(b, "2021/09/05").cells,
              (Cells{"2021/09/05 (Sun.)", "C Cs", "10-00", "-7.0", "WON", "45.0", "UNDER"}));
    EXPECT_EQ(gameOn(b, "2021/09/12").cells, (Cells{"2021/09/12 (Sun.)", "A As", "10-03", "-7.0", "PUSH", "NL", "---"}));
    EXPECT_EQ(gameOn(b, "2021/09/19").cells,
              (Cells{"2021/09/19 (Sun.)", "at D Ds", "24-21", "PK", "WON", "45.0", "PUSH"}));
    EXPECT_EQ(gameOn(b, "2021/09/26").cells, (Cells{"2021/09/26 (Sun.)", "at A As", "24-24", "NL", "---", "45.0", "OVER"}));
    EXPECT_EQ(gameOn(v.groups[0].teams[0], "2021/10/03").cells,
              (Cells{"2021/10/03 (Sun.)", "D Ds", "-------", "-3.5", "---", "40.0", "---"}));
    // The visitor's side of the same game, and a team in both groups.
    ASSERT_EQ(v.groups[0].teams.size(), 2u);
    EXPECT_EQ(v.groups[0].teams[1].place, "D");
    EXPECT_EQ(gameOn(v.groups[0].teams[1], "2021/10/03").cells[3], "3.5");
    ASSERT_EQ(v.groups[1].teams.size(), 2u);
    EXPECT_EQ(v.groups[1].teams[1].place, "D");
    EXPECT_EQ(gameOn(v.groups[1].teams[1], "2021/09/19").cells,
              (Cells{"2021/09/19 (Sun.)", "B Bs", "21-24", "PK", "LOST", "45.0", "PUSH"}));
    // Each item knows its team and slot.
    const HistoryItem& d = gameOn(v.groups[1].teams[1], "2021/09/19");
    EXPECT_EQ(d.teamPosition, 2);
    EXPECT_EQ(d.slot, 1);
}

TEST_F(History, ASituationListsOnlyItsGames) {
    const HistoryView away = open({2}, 8 * 256 + 3);
    EXPECT_EQ(dates(away.groups[0].teams[0]), std::vector<std::string>{"2021/10/10"});
    EXPECT_EQ(dates(away.groups[1].teams[0]), (std::vector<std::string>{"2021/09/19", "2021/09/26"}));
    // Home favourites of 3 to 6.5 points: the game of the current date.
    const HistoryView range = open({2}, 1 * 256 + 6);
    ASSERT_EQ(range.groups.size(), 2u);
    EXPECT_EQ(dates(range.groups[0].teams[0]), std::vector<std::string>{"2021/10/03"});
    EXPECT_TRUE(range.groups[1].teams.empty());
    const HistoryView none = open({2}, 2 * 256 + 3);
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.heading, "No Games");
    EXPECT_FALSE(open({2}, 2 * 256 + 99).addEnabled);
}

TEST_F(History, TheHeaderStatesTrendDatesAveragesAndRecords) {
    RowDetailInputs& in = s.output.detail;
    HistoryView v = open({2});
    const std::string when = TMS_WhenText(s.season, TMS_Elaborate(Edition::PF), v.query);
    EXPECT_EQ(v.heading, "Trend:  B Bs, After Any Game, vs. Any Opponent, All Games, All Lines\r" + when +
                             "\rAvg Pts Scored:  17.0   Avg Pts Allowed:  12.0   Avg MOV:  5.0\r"
                             "Significant Trend:  ATS:  3-1-0 *  ");
    // Two marked cells of a row: both listed, the first is the one stored.
    in.HistoryTrends.push_back({kOverUnder, "1-2-1 *             "});
    in.HistoryTrendCount = 2;
    v = historyViewLoad(s);
    EXPECT_NE(v.heading.find("Significant Trend:  ATS:  3-1-0 *  OU:  1-2-1 *  "), std::string::npos);
    EXPECT_EQ(v.addColumn, kAgainstSpread);
    EXPECT_TRUE(v.addEnabled);
    // A straight-up record first, or none at all, cannot be added.
    EXPECT_FALSE(open({2}, kAllGames, kStraightUp).addEnabled);
    in.HistoryTrendCount = 0;
    EXPECT_FALSE(historyViewLoad(s).addEnabled);
}

TEST_F(History, TheSummaryListsTheEarlierGamesNearestFirst) {
    HistoryView v = open({2});
    const HistoryItem& third = gameOn(v.groups[1].teams[0], "2021/09/19");
    v.query.AfterStreak = 2;
    EXPECT_EQ(historyAfterText(s, v, third.teamPosition, third.slot),
              "Summary of the 2 previous games(s) that match this trend condition:\r\n\r\n"
              "2021/09/12 (Sun.), B vs A As, 10-03, Line = -7.0, ATS PUSH, OU = NL, --- \r\n\r\n"
              "2021/09/05 (Sun.), B vs C Cs, 10-00, Line = -7.0, ATS WON, OU = 45.0, O/U UNDER \r\n\r\n"
              "\r\n\r\n");
    // The first game has nothing before it; too few games give -1.
    const HistoryItem& first = gameOn(v.groups[1].teams[0], "2021/09/05");
    v.query.AfterBits = after::GoodTeam;
    v.query.AfterStreak = 1;
    EXPECT_EQ(historyAfterText(s, v, first.teamPosition, first.slot + 1),
              "Summary of the 1 previous games(s) that match this trend condition:\r\n\r\n"
              "2021/09/05 (Sun.), B vs C Cs, 10-00, Line = -7.0, ATS WON, OU = 45.0, O/U UNDER \r\n\r\n"
              "Previous game winning percentages:\r\n\nB Winning Pct = -1.000\r\nC Winning Pct = -1.000\r\n\r\n\r\n");
    v.query.AfterStreak = 0;
    EXPECT_EQ(historyAfterText(s, v, first.teamPosition, first.slot), "");
}

TEST_F(History, ACaptionClickFlipsTheSortDirection) {
    HistoryView v = open({2});
    EXPECT_EQ(historySortColumn(v, "Score"), 2);
    EXPECT_EQ(v.sortDirection, 1);
    EXPECT_EQ(historySortColumn(v, "Score"), 2);
    EXPECT_EQ(v.sortDirection, 0);
    EXPECT_EQ(historySortColumn(v, "Trend"), std::nullopt);
    EXPECT_EQ(v.sortDirection, 0);
}

TEST_F(History, AddStoresTheTrendOnceAndOnlyForSpreadAndTotalRecords) {
    HistoryView v = open({2});
    historyAddToMyTrends(s, v);
    ASSERT_EQ(ui.boxTexts().back(),
              "Added ATS significant trend to My Trends List!  Currently there are 1 trends in your list.");
    TrendListData file;
    ASSERT_EQ(TMS_LoadMyTrends(s, file), 1);
    const TrendRecord& r = file.Trends[1];
    EXPECT_EQ(r.Column, kAgainstSpread);
    EXPECT_EQ(r.PointRange, 8);
    EXPECT_EQ(r.Situation, 1);
    EXPECT_EQ(r.RecordText, "3-1-0 *             ");
    EXPECT_EQ(r.Def.Team, 2);
    // The record as the row showed it: three covers and a push up to the
    // current date, not the games listed after it.
    EXPECT_EQ(r.Direction, 1);
    EXPECT_FLOAT_EQ(r.Units, 2.0f);

    historyAddToMyTrends(s, v);
    EXPECT_EQ(ui.boxTexts().back(), "This trend already exists in the MyTrends list and cannot be added again!");
    ASSERT_EQ(TMS_LoadMyTrends(s, file), 1);

    HistoryView sur = open({2}, kAllGames, kStraightUp);
    historyAddToMyTrends(s, sur);
    EXPECT_EQ(ui.boxTexts().back(),
              "You cannot save a SUR significant trend to the MyTrends list.  Only ATS and OU significant trends can "
              "be saved.");
    // Several teams of one kind are stored as all teams.
    historyAddToMyTrends(s, open({2, 4}, kAllGames, kOverUnder));
    ASSERT_EQ(TMS_LoadMyTrends(s, file), 2);
    EXPECT_EQ(file.Trends[2].Def.TeamKind, team_kind::All);
}
