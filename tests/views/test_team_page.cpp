// The team page on a small league on 10 October 2021, worked by hand.
#include <gtest/gtest.h>

#include "season/fn_text.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Coast North: Ames, Bolt and Cole (no games yet); Coast South: Dune;
// Inland (no divisions): Echo; Farm is on the second list.
FixtureBuilder coastLeague(Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
    // A member code is the conference's number times 100 plus the division's: 101 is Coast North,
    // 102 Coast South, and 200 Inland without a division.
    fx.conference("Coast", "CO", {{"North", "N"}, {"South", "S"}});
    fx.conference("Inland", "IN");
    fx.team("Ames", "Aces").shortName("AME").city("Ames", "IA").stadium("Ames Park", 1234567).member(101);
    fx.team("Bolt", "Bolts").shortName("BLT").member(101);
    fx.team("Cole", "Colts").shortName("COL").member(101);
    fx.team("Dune", "Dunes").shortName("DUN").member(102);
    fx.team("Echo", "Echoes").shortName("ECH").member(200);
    fx.team("Farm", "Farmers").member(0, 2);
    FixtureSeason& s = fx.season(2021);
    // The line is the home team's handicap. Ames plays at Bolt, so -3 becomes +3.0 for Ames, and
    // its 24-21 win covers. The 45 points are over 44.5.
    s.game(day(2021, 9, 12), "Ames", "Bolt").score(24, 21).line(-3).total(44.5);                       // 1
    // Ames is at home here and keeps the -3. Winning by exactly 3 is a push, as are 37 points
    // against a total of 37.
    s.game(day(2021, 9, 19), "Dune", "Ames").score(17, 20).line(-3).total(37).gameCode(2);             // 2
    // Ames is the visiting side, so the 7 turns into -7.0 and the 10-14 defeat is a loss against
    // the line; 24 points are under 41.
    s.game(day(2021, 9, 26), "Ames", "Echo").score(10, 14).line(7).total(41).gameCode(3).neutral();    // 3
    s.game(day(2021, 9, 26), "Bolt", "Dune").score(10, 7).gameCode(2);                                 // 4
    s.game(day(2021, 10, 3), "Farm", "Ames").score(3, 30).noLine().total(0).gameCode(3);               // 5
    // 255 stands for a score not yet entered. The game is past and has one real score, yet it must
    // count in no record, average or point sum.
    s.game(day(2021, 10, 5), "Cole", "Ames").score(255, 10);  // 6: half entered
    s.game(day(2021, 10, 10), "Ames", "Dune").unplayed().gameCode(2).neutral();                        // 7
    s.game(day(2021, 10, 17), "Bolt", "Ames").unplayed();                                              // 8
    s.game(day(2021, 10, 24), "Cole", "Echo").unplayed().gameCode(3);                                  // 9
    return fx;
}

// googletest builds a new fixture for each test, so every test loads the league afresh. The
// reference s is bound to ls and must stay declared after it.
struct TeamPage : ::testing::Test {
    LoadedSession ls{coastLeague(), {2021, 10, 10, 9, 0, 0}, {pointsFormula()}};
    Session& s = ls.session;
    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        registerStatisticsViews(s);
    }
    // Sets both ways of naming the team: its position in the main list and the team number found
    // at that position. The views must be registered first, which SetUp does.
    std::string pageOf(int16_t position) {
        s.shell.subjects.TeamPosition = position;
        s.shell.subjects.TeamNumber = s.season.Class1Teams[static_cast<size_t>(position)];
        return drawnPage(s, view::TeamPage);
    }
    // Power is looked up by team number and the RPI by main-list position. Both agree here for
    // teams 1 to 5; Farm, number 6, has a power but no position, hence the "---" in its RPI
    // column.
    std::string power(int16_t team) const { return FN_SignedThousandths(s.season.FMD_Power[static_cast<size_t>(team)].Power); }
    std::string rpi(int16_t position) const { return formatNumber(s.views.RPITable[static_cast<size_t>(position)].RPI, "#0.000"); }
    // The rows of the page from the one whose first cell is `first`.
    static Rows rowsFrom(const std::string& page, const std::string& first, size_t count) {
        // Returns at most count rows from the first match, fewer when the page ends before that,
        // and none when no row starts with that text. The rows may run on into the next table,
        // which the test of Echo relies on.
        const Rows all = pageRows(page);
        for (size_t i = 0; i < all.size(); ++i)
            if (!all[i].empty() && all[i][0] == first) return Rows(all.begin() + static_cast<long>(i),
                                                                    all.begin() + static_cast<long>(std::min(all.size(), i + count)));
        return {};
    }
};

}  // namespace

TEST_F(TeamPage, HeaderFiguresAndTheDivisionStandings) {
    const std::string page = pageOf(1);
    EXPECT_NE(page.find("<H3>Ames Aces</H3></TD></TR><TR><TD><CENTER><FONT FACE=\"Arial\" SIZE=\"2\">Ames, IA</TD></TR>"
                        "<TR><TD><CENTER><FONT FACE=\"Arial\" SIZE=\"2\">Ames Park, Capacity 1234,567</TD></TR></TABLE>"),
              std::string::npos);
    // Home 20-17 and 30-3, away 24-21 and 10-14; 84 + 55 points in 4
    // games; covered, pushed, lost, no line. Farm has no index and still
    // counts in the divisor of the opponents' mean.
    const float opponents = (s.views.RPITable[2].RPI + s.views.RPITable[4].RPI + s.views.RPITable[5].RPI) / 4;
    // Home margins of 3 and 27 average 15.0, away margins of 3 and -4 average -0.5; the neutral
    // game at Echo counts as away. 139 points in 4 games are 34.75, shown as 34.8.
    EXPECT_EQ(rowsFrom(page, "Power:", 3),
              (Rows{{"Power:", power(1), "Home AMOV:", "15.0", "Avg. Total:", "34.8"},
                    {"Opp Power:", FN_SignedThousandths(s.season.FMD_Power[1].Opp_Power), "Away AMOV:", "-0.5",
                     "ATS Record:", "1-1-1"},
                    {"RPI:", rpi(1), "Opp Avg RPI:", formatNumber(opponents, "#0.000"), "&nbsp;"}}));
    // The standings cover the team's own division. The conference record includes division games:
    // Ames's 2-0-0 is Bolt and Dune, its 1-1-0 outside is Echo and Farm. Cole stays at zero
    // despite the half-entered game.
    EXPECT_NE(page.find("</TABLE><BR>Coast Conference, North Division<BR>"), std::string::npos);
    // Best winning fraction first, the team without games last; the
    // non-conference record counts the games of that code only.
    EXPECT_EQ(rowsFrom(page, "Team", 4),
              (Rows{{"Team", "Record", "Division", "Conf.", "Non Conf", "PF", "PA", "Power"},
                    {"Ames", "3-1-0", "1-0-0", "2-0-0", "1-1-0", "84", "55", power(1)},
                    {"Bolt", "1-1-0", "0-1-0", "1-1-0", "0-0-0", "31", "31", power(2)},
                    {"Cole", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0", "0", power(3)}}));
    EXPECT_NE(page.find("<TR><TD><FONT FACE=\"Arial\" SIZE=\"2\"><A HREF=\"VUVEDA-MODE_VIEW_TEAM-2\">Bolt</A></TD>"),
              std::string::npos);

    // The cell table keeps the title in the blank row above the heads.
    const HtmlPage& cells = s.output.page;
    EXPECT_EQ(cells.HtmlRowCount, 15);
    EXPECT_EQ(cells.cell(1, 1).CellText, "Ames Aces");
    EXPECT_EQ(cells.cell(3, 1).CellText, "Ames Park, Capacity 1234,567");
    EXPECT_EQ(cells.cell(7, 6).CellText, "1-1-1");
    EXPECT_EQ(cells.cell(9, 1).CellText, "Coast Conference, North Division");
    // The cell table differs from the page in wording: its head says "Team Name" where the page
    // has "Team", and its rows carry the short names.
    EXPECT_EQ(cells.cell(10, 1).CellText, "Team Name");
    EXPECT_EQ(cells.cell(10, 8).CellValue, 8388608);
    EXPECT_EQ(cells.cell(11, 1).CellText, "AME");
    // The row of the page's own team has the same CellValue as the heads, while Bolt's row has 0.
    // For another team's page the marked row would move.
    EXPECT_EQ(cells.cell(11, 1).CellValue, 8388608);
    EXPECT_EQ(cells.cell(12, 1).CellText, "BLT");
    EXPECT_EQ(cells.cell(12, 2).CellValue, 0);
}

TEST_F(TeamPage, GameLogGradesEachGameAndListsTheGamesToCome) {
    const std::string page = pageOf(1);
    // Played games come first, each graded from Ames's side, then the games to come with blank
    // grades. A missing line or a total of 0 gives "---". The loser's 3 points are padded to "03",
    // and a neutral site is worded differently before and after the game.
    EXPECT_EQ(rowsFrom(page, "Date", 8),
              (Rows{{"Date", "Score", "Opponent", "Game Type", "Power", "RPI", "ATS", "OU"},
                    {"09/12/2021", "24-21", "at Bolt", "Division Game", power(2), rpi(2), "Won (+3.0)", "Over (44.5)"},
                    {"09/19/2021", "20-17", "Dune", "Conference Game", power(4), rpi(4), "Push (-3.0)", "Push (37)"},
                    {"09/26/2021", "10-14", "at Echo", "Non-Conference Game Neutral Site", power(5), rpi(5),
                     "Loss (-7.0)", "Under (41)"},
                    {"10/03/2021", "30-03", "Farm", "Non-Conference Game", power(6), "---", "---", "---"},
                    {"10/05/2021", "----", "Cole", "Division Game", power(3), rpi(3), "&nbsp;", "&nbsp;"},
                    {"10/10/2021", "----", "at Dune", "Conference Game (neutral)", power(4), rpi(4), "&nbsp;", "&nbsp;"},
                    {"10/17/2021", "----", "Bolt", "Division Game", power(2), rpi(2), "&nbsp;", "&nbsp;"}}));
    // The number in the link is that of the game, counted in the order the league lists them, not
    // the row of the log.
    EXPECT_NE(page.find("<A HREF=\"ZBPOPUP-BOXSCORE-1\">24-21</A>"), std::string::npos);
    EXPECT_NE(page.find("<FONT COLOR=GREEN>Won (+3.0)"), std::string::npos);
    EXPECT_NE(page.find("<FONT COLOR=RED>Loss (-7.0)"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</TABLE></BODY></HTML>\r\n"));
    // The grid leaves out the RPI column that the page's log has.
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Date", "Score", "Opponent", "Game Type", "Power", "ATS", "OU"}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 1, 3, 3, 3, 4, 3, 3}));
    // The grid's rows are the box scores of the played games, latest first.
    const GridData& g = s.output.grid.data;
    // Game 4 is missing because Ames did not play in it, and 6 to 8 because they have no final
    // score. The grid runs opposite to the page, which starts with the earliest game.
    ASSERT_EQ(g.rows(), 4);
    const int32_t latestFirst[] = {5, 3, 2, 1};
    for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(g.subject(r, RowSubjectKind::Game), latestFirst[r - 1]) << r;
}

TEST_F(TeamPage, ATeamWithoutGamesAndATeamWithoutADivision) {
    std::string page = pageOf(3);  // Cole
    // The three cells are the home margin, the average total and the opponents' mean RPI. With no
    // game to divide by, each must come out as a formatted zero.
    EXPECT_EQ(rowsFrom(page, "Power:", 3)[0][3], "0.0");
    EXPECT_EQ(rowsFrom(page, "Power:", 3)[0][5], "0.0");
    EXPECT_EQ(rowsFrom(page, "Power:", 3)[2][3], "0.000");
    // No game in the selection: the whole table is searched for the rest;
    // a past game missing one score is still to come.
    EXPECT_EQ(rowsFrom(page, "Date", 4),
              (Rows{{"Date", "Score", "Opponent", "Game Type", "Power", "RPI", "ATS", "OU"},
                    {"10/05/2021", "----", "at Ames", "Division Game", power(1), rpi(1), "&nbsp;", "&nbsp;"},
                    {"10/24/2021", "----", "at Echo", "Non-Conference Game", power(5), rpi(5), "&nbsp;", "&nbsp;"}}));

    page = pageOf(5);  // Echo
    // Without a division, the title stops after the conference name.
    EXPECT_NE(page.find("</TABLE><BR>Inland Conference<BR>"), std::string::npos);
    const Rows standings = rowsFrom(page, "Team", 3);
    // Stops the test before the rows are indexed, in case the page came out shorter.
    ASSERT_EQ(standings.size(), 3u);
    EXPECT_EQ(standings[1][0], "Echo");
    EXPECT_EQ(standings[2][0], "Date");  // the game log's heads: Echo stands alone
}

// Loads its own session because the fixture is tied to pro football, the edition whose scores do
// carry the link.
TEST(TeamPageOtherEditions, TheScoreHasNoBoxScoreLink) {
    LoadedSession ls(coastLeague(Edition::CB), {2021, 10, 10, 9, 0, 0});
    registerStatisticsViews(ls.session);
    ls.session.shell.subjects.TeamPosition = 1;
    const std::string page = drawnPage(ls.session, view::TeamPage);
    // Finding the score as plain text first makes sure the log was drawn; the missing link alone
    // would also hold for an empty page.
    EXPECT_NE(page.find("SIZE=\"2\">24-21</TD>"), std::string::npos);
    EXPECT_EQ(page.find("ZBPOPUP-BOXSCORE"), std::string::npos);
}
