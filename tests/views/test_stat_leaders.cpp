// Yardage rankings (view 41) and statistic leaders (view 39) on a small
// pro football league, worked by hand.
#include <gtest/gtest.h>

#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
// Positions of the two statistics in a game's figures. stat() takes the position, then the value
// of the first team and that of the second.
constexpr int kRushYards = 4, kPassYards = 5;

// Yards per game gained and allowed: T1 250 and 175, T2 150 and 300, T3
// 190 and 260, T4 320 and 180; T5 has no games.
FixtureBuilder yardsLeague() {
    FixtureBuilder fx(Edition::PF);
    for (int t = 1; t <= 5; ++t) fx.team("T" + std::to_string(t), "N" + std::to_string(t));
    FixtureSeason& s = fx.season(2021);
    // T1 gains 100 + 200 here and 50 + 150 against T3, 500 yards in 2 games or 250.00. It allows
    // 50 + 100 and 50 + 150, 350 yards or 175.00.
    s.game(day(2021, 9, 12), 1, 2).score(21, 14).stat(kRushYards, 100, 50).stat(kPassYards, 200, 100);
    s.game(day(2021, 9, 12), 3, 4).score(10, 17).stat(kRushYards, 80, 120).stat(kPassYards, 100, 200);
    s.game(day(2021, 9, 19), 1, 3).score(24, 20).stat(kRushYards, 50, 50).stat(kPassYards, 150, 150);
    return fx;
}

// A main list of one team or none; the others are on the second list.
FixtureBuilder shortList(int mainTeams) {
    FixtureBuilder fx(Edition::PF);
    // T1 moves to the main list when mainTeams is 1 or more; T2 stays on the second list either
    // way. The game between them is there in both cases, so a short main list is tested with a
    // played season.
    fx.team("T1", "N1").member(0, mainTeams >= 1 ? 1 : 2);
    fx.team("T2", "N2").member(0, 2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 14);
    return fx;
}

// The page's body rows (the heading tables have one cell a row).
Rows bodyRows(const std::string& page) {
    // A row counts as body when it has exactly three cells, which both views use for their data.
    // Rows of any other width are dropped without notice, so the tests also check the number of
    // rows or the full list.
    Rows rows;
    for (auto& row : pageRows(page))
        if (row.size() == 3) rows.push_back(row);
    return rows;
}

}  // namespace

TEST(StatLeaders, YardageRankingsPairTheRthTeamOfEachRanking) {
    LoadedSession ls(yardsLeague(), {2021, 12, 1, 9, 0, 0});
    Session& s = ls.session;
    registerStatisticsViews(s);
    const std::string page = drawnPage(s, 41);
    EXPECT_NE(page.find("<CENTER><FONT FACE=\"Arial\" SIZE=\"2\"><BR><TABLE WIDTH=95% CELLBORDER=0 CELLPADDING=0 "
                        "CELLSPACING=0><TR><TD><CENTER><FONT FACE=\"Arial\" SIZE=\"2\"><H3>Yardage Rankings</H3>"),
              std::string::npos);
    EXPECT_NE(page.find("<TH ALIGN=LEFT><FONT FACE=\"Arial\" SIZE=\"2\">Yardage Differential</TH></TR>"),
              std::string::npos);
    // Most yards first; fewest allowed first (T5 without games, 0.00);
    // largest difference first.
    EXPECT_EQ(bodyRows(page), (Rows{{"#1 T4 N4 (320.00)", "#1 T5 N5 (0.00)", "#1 T4 N4 (140.00)"},
                                    {"#2 T1 N1 (250.00)", "#2 T1 N1 (175.00)", "#2 T1 N1 (75.00)"},
                                    {"#3 T3 N3 (190.00)", "#3 T4 N4 (180.00)", "#3 T5 N5 (0.00)"},
                                    {"#4 T2 N2 (150.00)", "#4 T3 N3 (260.00)", "#4 T3 N3 (-70.00)"},
                                    {"#5 T5 N5 (0.00)", "#5 T2 N2 (300.00)", "#5 T2 N2 (-150.00)"}}));
    EXPECT_TRUE(page.ends_with("</TABLE><BR>\r\n"));
}

TEST(StatLeaders, TheTwoBestAndTheTwoWorstOfEveryStatistic) {
    LoadedSession ls(yardsLeague(), {2021, 12, 1, 9, 0, 0});
    Session& s = ls.session;
    registerStatisticsViews(s);
    const std::string page = drawnPage(s, 39);
    const size_t defense = page.find("<H3>Defense Statistic Leaders</H3>");
    ASSERT_NE(defense, std::string::npos);
    ASSERT_LT(page.find("<H3>Offense Statistic Leaders</H3>"), defense);
    // The page is cut at the defense heading, so each half can be indexed from 0. The assertion
    // above fails too when the offense heading is missing, since find then returns npos, which is
    // not below the cut.
    const Rows offense = bodyRows(page.substr(0, defense)), against = bodyRows(page.substr(defense));
    ASSERT_EQ(offense.size(), 25u);
    ASSERT_EQ(against.size(), 25u);
    // The two best stand in the second cell and the two worst in the third, with their true ranks
    // out of five teams. The names run together because the cell text drops the <BR> between them;
    // the last check of this test looks for that <BR> in the raw page.
    EXPECT_EQ(offense[21], (std::vector<std::string>{"Yards per Game", "#1  T4 N4#2  T1 N1", "#4  T2 N2#5  T5 N5"}));
    EXPECT_EQ(against[21][0], "Yards per Game Allowed");
    EXPECT_EQ(offense[24][0], "Yards per Punt");
    EXPECT_NE(page.find("#1  T4 N4<BR>#2  T1 N1</TD>"), std::string::npos);
}

TEST(StatLeaders, ALeagueOfOneTeamOrNoneShowsThePositionsThatExist) {
    LoadedSession one(shortList(1), {2021, 12, 1, 9, 0, 0});
    registerStatisticsViews(one.session);
    // If the second-list team were counted here, the page would show two ranks and the case of a
    // single team would go untested.
    ASSERT_EQ(one.session.season.FMD_Class1_Count, 1);
    const Rows rows = bodyRows(drawnPage(one.session, 39));
    // 25 offense and 25 defense rows remain however short the list is. With a single team, the
    // same #1 fills both the best and the worst cell, and no #2 appears.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Points Scored", "#1  T1 N1", "#1  T1 N1"}));

    LoadedSession none(shortList(0), {2021, 12, 1, 9, 0, 0});
    registerStatisticsViews(none.session);
    ASSERT_EQ(none.session.season.FMD_Class1_Count, 0);
    // Without main-list teams the leaders keep their rows with a name and two empty cells, whereas
    // the yardage rankings have one row per team and so none at all.
    EXPECT_EQ(bodyRows(drawnPage(none.session, 39))[0], (std::vector<std::string>{"Points Scored", "", ""}));
    EXPECT_TRUE(bodyRows(drawnPage(none.session, 41)).empty());
}
