// Statistics by team (view 19) and by category (view 20) on a small pro
// football league, worked by hand.
#include <gtest/gtest.h>

#include "output/grid_events.h"
#include "season/text.h"
#include "views/team_facts.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
constexpr int kTop = 20, kRushYards = 4, kPunts = 12;

// Possession per game: Ames 90.5 s (90 + 91), Bolt 1799.6 s (8998 in
// five games), Cole 1800 s, Dune none (no games).
FixtureBuilder possessionLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.team("Ames", "Aces");
    fx.team("Bolt", "Bolts");
    fx.team("Cole", "Colts");
    fx.team("Dune", "Dunes");
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 14).stat(kTop, 90, 1800).stat(kRushYards, 100, 50).stat(kPunts, 3, 5);
    s.game(day(2021, 9, 19), 2, 1).score(10, 17).stat(kTop, 1800, 91).stat(kRushYards, 60, 120).stat(kPunts, 4, 2)
        .gameCode(3);
    s.game(day(2021, 9, 26), 2, 3).score(20, 20).stat(kTop, 1800, 1800);
    s.game(day(2021, 10, 3), 3, 2).score(7, 14).stat(kTop, 1800, 1800);
    s.game(day(2021, 10, 10), 2, 3).score(3, 6).stat(kTop, 1798, 1800);
    return fx;
}

struct TeamStatistics : ::testing::Test {
    LoadedSession ls{possessionLeague(), {2021, 12, 1, 9, 0, 0}, {pointsFormula()}};
    Session& s = ls.session;
    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        registerStatisticsViews(s);
    }
    const TeamData& data(int16_t team) const { return s.season.FMD_Data[static_cast<size_t>(team)]; }
    std::string rankFor(int16_t team, int stat) const { return std::to_string(data(team).RankFor(stat)); }
    std::string rankAgainst(int16_t team, int stat) const { return std::to_string(data(team).RankAgainst(stat)); }
};

}  // namespace

TEST_F(TeamStatistics, ByTeamEveryCategoryWithItsRanks) {
    s.shell.subjects.TeamPosition = 1;
    s.shell.subjects.TeamNumber = 1;
    const std::string page = drawnPage(s, view::StatsByTeam);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Statistic Category", "Offense Total", "Offense Average",
                                                         "Offense Rank", "Defense Total", "Defense Average",
                                                         "Defense Rank"}));
    const Rows rows = gridRows(s);
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Points Scored", "38", "19.0", rankFor(1, 1), "24", "12.0",
                                                 rankAgainst(1, 1)}));
    EXPECT_EQ(rows[kRushYards - 1], (std::vector<std::string>{"Rushing Yards", "220", "110.0", rankFor(1, kRushYards),
                                                             "110", "55.0", rankAgainst(1, kRushYards)}));
    // Seconds of possession per game as minutes and seconds, in every
    // column: 90.5 s is 01:30 (halves to even), 1800 s is 30:00.
    EXPECT_EQ(rows[kTop - 1], (std::vector<std::string>{"Average TOP", "01:30", "01:30", rankFor(1, kTop), "30:00",
                                                       "30:00", rankAgainst(1, kTop)}));
    // Ratios are stored times 1000: yards per game, then a share.
    EXPECT_EQ(rows[21][1] + " " + rows[21][2] + " " + rows[21][4], "110.00 110.00 55.00");
    EXPECT_EQ(rows[25][0] + " " + rows[25][1] + " " + rows[25][2], "Passing Percent 0.000 0.000");
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 3, 2, 2, 2, 2, 2, 2}));

    // The records above the grid; non-conference is overall less conference.
    EXPECT_EQ(pageRows(page), (Rows{{"Overall Record:", "2-0-0Conf. Record:", "1-0-0"},
                                    {"Non-Conf. Record:", "1-0-0Division Record:", "1-0-0"},
                                    {"Home Record:", "1-0-0Away Record:", "1-0-0"}}));
    EXPECT_NE(page.find("<TD><FONT FACE=\"Arial\" SIZE=\"2\">Home Record:</TD><TD><FONT FACE=\"Arial\" SIZE=\"2\">1-0-0"
                        "<TD><TD><FONT FACE=\"Arial\" SIZE=\"2\">Away Record:</TD>"),
              std::string::npos);
    EXPECT_EQ(s.output.page.cell(1, 1).CellText, "Ames Aces");
    EXPECT_EQ(s.output.page.cell(2, 1).CellValue, 8388608);
}

TEST_F(TeamStatistics, LongerTimesOfPossessionRoundUpToTheMinute) {
    s.shell.subjects.TeamPosition = 2;
    drawnPage(s, view::StatsByTeam);
    EXPECT_EQ(gridRows(s)[kTop - 1][2], "30:00");  // 1799.6 s
}

TEST_F(TeamStatistics, ByCategoryInRankOrderWithTheLeagueAverage) {
    s.shell.subjects.TeamPosition = 1;  // Ames stands out in capitals
    s.shell.OffDefChoice = 1;
    s.shell.subjects.StatNumber = kTop;
    const std::string page = drawnPage(s, view::StatsByCategory);
    EXPECT_NE(page.find(">Average TOP (Offense)<"), std::string::npos);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"League Rank", "Team Name", "Total Average TOP",
                                                         "Average Per Game"}));
    // The average is over all four main-list teams, Dune's 0 included:
    // (90.5 + 1799.6 + 1800 + 0) / 4 = 922.5 s.
    EXPECT_EQ(gridRows(s), (Rows{{rankFor(3, kTop), "Cole Colts", "N/A", "30:00"},
                                 {rankFor(2, kTop), "Bolt Bolts", "N/A", "30:00"},
                                 {rankFor(1, kTop), "AMES ACES", "N/A", "01:30"},
                                 {rankFor(4, kTop), "Dune Dunes", "N/A", "00:00"},
                                 {"", "League Average", "", "15:23"},
                                 {"", "", "", ""}}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 2, 2}));

    // Defense of statistic 12 has a title of its own; its column too.
    s.shell.OffDefChoice = 2;
    s.shell.subjects.StatNumber = kPunts;
    EXPECT_NE(drawnPage(s, view::StatsByCategory).find(">Punts Forced (Defense)<"), std::string::npos);
    EXPECT_EQ(gridCaptions(s)[2], "Total Punts Forced");
    // Ames's opponents punted 9 times in 2 games, Bolt's 5 in 5, the
    // others' never: (4.5 + 1 + 0 + 0) / 4.
    const Rows rows = gridRows(s);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], (std::vector<std::string>{"", "League Average", "", "1.38"}));
    for (const auto& row : rows) {
        if (row[1] == "AMES ACES") {
            EXPECT_EQ(row[2] + " " + row[3], "9 4.50");
        }
        if (row[1] == "Bolt Bolts") {
            EXPECT_EQ(row[2] + " " + row[3], "5 1.00");
        }
    }
}

// After a click on a heading each row opens the chart of what it shows:
// by team the statistic on the row, by category the team on the row; the
// league average and the blank band below it open nothing.
TEST_F(TeamStatistics, ASortedGridOpensTheChartOfWhatEachRowShows) {
    std::vector<RowDetailInputs> charts;
    s.output.detailWindows.statView = [&](Session& s) { charts.push_back(s.output.detail); };
    auto openRow = [&](int32_t r) {
        charts.clear();
        s.output.grid.CurrentRow = r;
        PI_OpenRowDetail(s);
    };
    const GridData& g = s.output.grid.data;

    s.shell.subjects.TeamPosition = 2;
    drawnPage(s, view::StatsByTeam);
    for (int16_t heading : {0, 1}) {  // the names, then the offense totals
        SCOPED_TRACE(heading);
        PI_SortByColumn(s, heading);
        int moved = 0;
        for (int32_t r = 1; r <= g.rows(); ++r) {
            moved += rtrim(s.profile.StatNames.at(static_cast<size_t>(r))) != rtrim(g.at(r, 1));
            openRow(r);
            ASSERT_EQ(charts.size(), 1u) << r;
            EXPECT_EQ(rtrim(s.profile.StatNames.at(static_cast<size_t>(charts[0].ChartStat))), rtrim(g.at(r, 1)));
            EXPECT_EQ(charts[0].ChartTeam, 2);
        }
        EXPECT_GT(moved, 0);
    }

    s.shell.subjects.TeamPosition = 0;
    s.shell.subjects.StatNumber = kRushYards;
    drawnPage(s, view::StatsByCategory);
    for (int16_t heading : {3, 0, 1}) {  // per game, the ranks, the names
        SCOPED_TRACE(heading);
        PI_SortByColumn(s, heading);
        int opened = 0;
        for (int32_t r = 1; r <= g.rows(); ++r) {
            openRow(r);
            if (g.at(r, 2).empty() || g.at(r, 2) == "League Average") {
                EXPECT_TRUE(charts.empty()) << r;
                continue;
            }
            ASSERT_EQ(charts.size(), 1u) << r;
            EXPECT_EQ(fullName(s.season, charts[0].ChartTeam), g.at(r, 2));
            EXPECT_EQ(charts[0].ChartStat, kRushYards);
            ++opened;
        }
        EXPECT_EQ(opened, 4);
    }
    // Sorted by the average per game the league average stands among the
    // teams, not below them.
    PI_SortByColumn(s, 3);
    EXPECT_NE(g.at(5, 2), "League Average");
}
