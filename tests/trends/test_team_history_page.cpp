// The Team History page on the season of trend_fixtures.h: its header,
// its nine rows, their expansion into point ranges, and its subject.
#include <gtest/gtest.h>

#include "output/trend_rows.h"
#include "season/season_load.h"
#include "season/team_lists.h"
#include "shell/date_stepping.h"
#include "shell/view_dispatch.h"
#include "trend_fixtures.h"
#include "trends/team_history_page.h"
#include "trends/trend_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

// The session is built from the edition passed in, which lets the parameterized fixture below
// reuse this one. The two references reach into ts, so ts has to stay declared ahead of them:
// members are initialized in declaration order.
struct TeamHistory : ::testing::Test {
    explicit TeamHistory(Edition edition = Edition::PF) : ts(goldenLeague(edition)) {}
    TrendSession ts;
    Session& s = ts.s;
    GridData& grid = s.output.grid.data;

    // Loading is asserted before the trend views are registered, so a league that failed to load
    // stops the test here and not at some later grid check.
    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        registerTrends(s);
    }
    // The query is stored before the switch and the draw, because the page takes its subject and
    // header text from it. The carriage return in the default description is what separates header
    // rows 2 and 3.
    void draw(TrendQuery q, const std::string& description = "A As, After Any Game, vs. Any Opponent, \r From") {
        q.Description = description;
        s.trends.TeamHistoryQuery = q;
        MD_Switch(s, view::TeamHistory);
        ASSERT_TRUE(drawView(s, view::TeamHistory));
    }
    // Rows count from 1 as in grid.at, and a row number refers to the grid as it stands now: rows
    // opened higher up push the later ones down.
    void toggle(int32_t row) {
        s.output.grid.CurrentRow = row;
        s.output.grid.CurrentColumn = 0;
        toggleTrendRow(s);
    }
    std::vector<std::string> column(int c) const {
        std::vector<std::string> v;
        for (int32_t r = 1; r <= grid.rows(); ++r) v.push_back(grid.at(r, c));
        return v;
    }
    std::string headerRow(int row) const { return s.output.page.cell(row, 1).CellText; }
};

// The position in this list is the range number used in the row codes, so "PK -> 2.5" is 0 and "No
// Lines" is 7. The number after the last range, 8, stands for all lines.
const std::vector<std::string> kProFootballRanges = {"PK -> 2.5",  "3 -> 6.5",   "7 -> 9.5", "10 -> 13.5",
                                                     "14 -> 16.5", "17 -> 19.5", "20 +",     "No Lines"};

}  // namespace

TEST_F(TeamHistory, NineSituationRowsOverAllLines) {
    // The pick drawn on the current date counts on this view.
    FMS_SetCurrentDate(s.season, day(2021, 9, 26));
    draw(teamQuery(1, 1, 4));
    ASSERT_EQ(grid.rows(), 9);
    ASSERT_EQ(grid.columns(), 10);
    // The visibility list counts from 0 while grid.at counts from 1, so this is the column read as
    // 10 below: the hidden row code.
    EXPECT_FALSE(s.output.grid.columns[9].Visible);
    EXPECT_EQ(column(2), (std::vector<std::string>{"All Games", "As Home", "As Away", "As Favorite", "As Dog",
                                                   "As Home Fav", "As Home Dog", "As Away Fav", "As Away Dog"}));
    // A row code is range * 256 + situation. With all lines as range 8, the first row is 8 * 256 +
    // 1 = 2049 and the ninth 8 * 256 + 9 = 2057.
    EXPECT_EQ(column(10),
              (std::vector<std::string>{"2049", "2050", "2051", "2052", "2053", "2054", "2055", "2056", "2057"}));
    EXPECT_EQ(column(1), std::vector<std::string>(9, "+"));
    EXPECT_EQ(column(3), std::vector<std::string>(9, "All Lines"));
    // Ties and pushes stay out of the percentages: 2-0-1 is 2 of 2, hence 100.0%, and 0-2-1 is 0
    // of 2.
    const std::vector<std::string> allGames{"+",     "All Games", "All Lines", "2-0-1",  "100.0%",
                                            "0-2-1", "0.0%",      "2-0-1",     "100.0%", "2049"};
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(grid.at(1, c), allGames[static_cast<size_t>(c - 1)]) << c;
    EXPECT_EQ(grid.at(2, 4), "1-0-0");  // at home: the win over C
    EXPECT_EQ(grid.at(6, 4), "1-0-0");
    EXPECT_EQ(grid.at(9, 4), "1-0-0");  // as away underdog at B
    EXPECT_TRUE(s.output.TrendRowsShown);
    EXPECT_EQ(headerRow(1), "Team History");
    EXPECT_EQ(headerRow(2), "A As, After Any Game, vs. Any Opponent, ");
    EXPECT_EQ(headerRow(3), " From");
    EXPECT_EQ(s.trends.LastQuery.Teams, s.trends.TeamHistoryQuery.Teams);
}

TEST_F(TeamHistory, TheDescriptionSplitsAtItsFirstCarriageReturn) {
    // The break itself is dropped, but what follows it is kept whole, including a line feed or a
    // second carriage return. Markup characters are escaped in both parts.
    const std::pair<std::string, std::array<std::string, 2>> cases[] = {
        {"One\r\nTwo\rThree", {"One", "\nTwo\rThree"}},
        {"No break at all", {"No break at all", ""}},
        {"A <b> & \"c\"\rD > E", {"A &lt;b&gt; &amp; &quot;c&quot;", "D &gt; E"}},
    };
    for (const auto& [description, lines] : cases) {
        draw(teamQuery(1, 1, 4), description);
        EXPECT_EQ(headerRow(2), lines[0]) << description;
        EXPECT_EQ(headerRow(3), lines[1]) << description;
    }
    TrendQuery empty = teamQuery(1, 1, 4);
    // Stored directly, since draw() would put a description into the query. The view is still the
    // current one from the loop, so it can be drawn without another switch.
    s.trends.TeamHistoryQuery = empty;
    ASSERT_TRUE(drawView(s, view::TeamHistory));
    EXPECT_EQ(headerRow(2), "");
}

TEST_F(TeamHistory, RowsOpenIntoThePointRangesAndCloseAgain) {
    draw(teamQuery(1, 1, 4));
    toggle(1);
    ASSERT_EQ(grid.rows(), 17);
    EXPECT_EQ(grid.at(1, 1), "-");
    // The eight ranges of "All Games" take rows 2 to 9. Their codes keep situation 1 in the low
    // part, running from 1 to 7 * 256 + 1 = 1793, and the situation name is left blank.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(grid.at(2 + k, 3), kProFootballRanges[static_cast<size_t>(k)]);
        EXPECT_EQ(grid.at(2 + k, 10), std::to_string(k * 256 + 1));
        EXPECT_EQ(grid.at(2 + k, 2), "");
    }
    // The range records add up to the parent row: 0-0-1 and 2-0-0 make its 2-0-1.
    EXPECT_EQ(grid.at(2, 4), "0-0-1");  // the pick
    EXPECT_EQ(grid.at(3, 4), "2-0-0");  // 3 and 6.5 points
    EXPECT_EQ(grid.at(9, 4), "-----");  // the game without a line is not played
    EXPECT_EQ(grid.at(10, 2), "As Home");

    // A later engine run (the History Viewer's) does not change what rows
    // open into.
    TrendEngine other(trendEngineInputs(s));
    other.run(teamQuery(3, 1, 4));
    s.trends.LastRun = other.results();
    toggle(10);  // As Home, now below the open rows
    ASSERT_EQ(grid.rows(), 25);
    // "As Home" is row 10 and its ranges start at row 11, so row 12 is "3 -> 6.5".
    EXPECT_EQ(grid.at(12, 4), "1-0-0");
    toggle(1);  // closing one leaves the other open
    // Closing removes the eight rows under "All Games", 25 - 8 = 17, and "As Home" moves up from
    // row 10 to row 2.
    ASSERT_EQ(grid.rows(), 17);
    EXPECT_EQ(grid.at(2, 2), "As Home");
    EXPECT_EQ(grid.at(2, 1), "-");
    EXPECT_EQ(grid.at(3, 3), "PK -> 2.5");
    toggle(2);
    EXPECT_EQ(column(2).size(), 9u);
}

TEST_F(TeamHistory, TeamsWithoutGamesShowDashesEverywhere) {
    draw(teamQuery(3, 4, 4));  // C has no game on the last date
    for (int r = 1; r <= 9; ++r)
        for (int c = 4; c <= 9; ++c) EXPECT_EQ(grid.at(r, c), "-----") << r << "," << c;
    toggle(5);
    ASSERT_EQ(grid.rows(), 17);
    for (int r = 6; r <= 13; ++r) EXPECT_EQ(grid.at(r, 4), "-----");
}

TEST_F(TeamHistory, TheSubjectStepsThroughTheMainListAndMustStayOnIt) {
    draw(teamQuery(1, 1, 4), "A As, After Winning, vs. Home, \r From");
    const ViewEntry* entry = registeredView(s, view::TeamHistory);
    // The three hooks are checked before use because the test calls them directly further down.
    ASSERT_TRUE(entry && entry->subjectValid && entry->stepSubject && entry->clearSubject);
    TrendQuery& q = s.trends.TeamHistoryQuery;
    EXPECT_TRUE(entry->subjectValid(s));
    UT_StepItem(s, 1);
    EXPECT_EQ(q.Teams[1], 2);
    // Stepping replaces the text before the first comma with the new team's name and leaves the
    // conditions after it alone.
    EXPECT_EQ(q.Description, "B Bs, After Winning, vs. Home, \r From");
    EXPECT_EQ(headerRow(2), "B Bs, After Winning, vs. Home, ");  // drawn again
    UT_StepItem(s, -1);
    UT_StepItem(s, -1);
    EXPECT_EQ(q.Teams[1], 4);  // round to the end of the list
    // Without a comma the whole description gives way to the name. The step forward from team 4
    // also wraps, to team 1.
    q.Description = "no comma";
    entry->stepSubject(s, 1);
    EXPECT_EQ(q.Description, "A As");

    // Team 1 is on the list, so it is 9 that makes the subject invalid: one good team is not
    // enough.
    q.setTeams({1, 9});
    EXPECT_FALSE(entry->subjectValid(s));
    entry->clearSubject(s);
    EXPECT_EQ(q.TeamsUsed, 0);
    EXPECT_EQ(s.shell.commandHooks.teamHistoryTeamCount(s), 0);
}

struct TeamHistoryEditions : TeamHistory, ::testing::WithParamInterface<std::pair<Edition, int>> {
    TeamHistoryEditions() : TeamHistory(GetParam().first) {}
};

TEST_P(TeamHistoryEditions, RowCodesAndOpenRowsFollowTheEditionsRanges) {
    // The number of ranges doubles as the range number of "All Lines". For 12 ranges the third
    // row's code is 12 * 256 + 3 = 3075, and its last open row, "No Lines", has 11 * 256 + 3 =
    // 2819.
    const int all = GetParam().second;
    draw(teamQuery(1, 1, 4));
    EXPECT_EQ(grid.at(3, 10), std::to_string(all * 256 + 3));
    toggle(3);
    EXPECT_EQ(grid.rows(), 9 + all);
    EXPECT_EQ(grid.at(3 + all, 3), "No Lines");
    EXPECT_EQ(grid.at(3 + all, 10), std::to_string((all - 1) * 256 + 3));
    // What each row opens in the History Viewer is its row code.
    for (int32_t r = 1; r <= grid.rows(); ++r)
        EXPECT_EQ(std::to_string(grid.subject(r, RowSubjectKind::Trend).value_or(-1)), grid.at(r, 10)) << r;
}

INSTANTIATE_TEST_SUITE_P(Editions, TeamHistoryEditions,
                         ::testing::Values(std::make_pair(Edition::PF, 8), std::make_pair(Edition::CB, 12),
                                           std::make_pair(Edition::PH, 11)));
