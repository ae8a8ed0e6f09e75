// The second-list team view (17) and the stadiums report (33).
#include <gtest/gtest.h>

#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Small and Lonely are on the second list. Main B joined the main list
// in 2021.
FixtureBuilder secondListLeague() {
    // The first team named in game() is the visitor: Small's games at Main A read "at Main A
    // Aces", its home game against Main B has no "at". Scores follow the same order, visitor
    // first.
    FixtureBuilder fx(Edition::CF);
    fx.team("Main A", "Aces");
    // In 2020 Main B still counts as a second-list team, so Small's 20-14 win over it must stay
    // out of the view, while the 21-21 tie of 2021 must show.
    fx.team("Main B", "Bees").member(2020, 0, 2);
    fx.team("Small", "Sparrows").member(0, 2);
    fx.team("Lonely", "Larks").member(0, 2);
    FixtureSeason& past = fx.season(2020);
    past.game(day(2020, 9, 12), "Small", "Main A").score(10, 30);
    past.game(day(2020, 9, 19), "Small", "Main B").score(20, 14);
    FixtureSeason& now = fx.season(2021);
    now.game(day(2021, 9, 11), "Main B", "Small").score(21, 21);
    now.game(day(2021, 9, 18), "Small", "Lonely").score(7, 3);
    now.game(day(2021, 10, 2), "Small", "Main A").unplayed();
    return fx;
}

}  // namespace

TEST(SecondListTeam, GamesAgainstMainListOpponentsOfEachSeasonLatestFirst) {
    LoadedSession ls(secondListLeague(), {2021, 9, 25, 9, 0, 0});
    Session& s = ls.session;
    registerStatisticsViews(s);
    // The subject below is a position within the second list, so the list must hold exactly these
    // two teams. Position 1 is Lonely and 2 is Small, although Small was added first.
    ASSERT_EQ(s.season.FMD_Class2_Count, 2);
    s.shell.subjects.SecondListTeam = 2;  // Small
    const std::string page = drawnPage(s, view::SecondListTeam);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Date", "Opponent", "Score"}));
    // The game of 2 October lies after the session's clock of 25 September and shows dashes for
    // its score, but is listed all the same. The game with Lonely is left out.
    EXPECT_EQ(gridRows(s), (Rows{{"Sat. Oct  2, 2021", "at Main A Aces", "-------"},
                                 {"Sat. Sep 11, 2021", "Main B Bees", "21-21"},
                                 {"Sat. Sep 12, 2020", "at Main A Aces", "10-30"}}));
    EXPECT_EQ(s.output.page.cell(1, 1).CellText, "Small Sparrows");
    // The loss of 10-30 and the tie of 21-21 make 0-1-1. Counting the 2020 win over Main B would
    // give 1-1-1, and the unplayed game adds nothing.
    EXPECT_EQ(s.output.page.cell(2, 1).CellText, "Record Against Division-1 Opponents:  0-1-1");
    EXPECT_NE(page.find("<CENTER><FONT FACE=\"Arial\" SIZE=\"2\">Record Against Division-1 Opponents:  0-1-1</FONT>"),
              std::string::npos);

    s.shell.subjects.SecondListTeam = 1;  // Lonely met no main-list team
    drawnPage(s, view::SecondListTeam);
    // An empty list still draws one row, with its message in the opponent column, and the record
    // falls back to zeros.
    EXPECT_EQ(gridRows(s), (Rows{{"", "No Games Found", ""}}));
    EXPECT_EQ(s.output.page.cell(2, 1).CellText, "Record Against Division-1 Opponents:  0-0-0");
}

TEST(Stadiums, EveryMainListTeamWithItsStadiumAndType) {
    FixtureBuilder fx(Edition::PF);
    const char* places[] = {"T0", "T1", "T2", "T3", "T4", "T5", "T7"};
    // Kinds 1 and 7 have no description, so their rows end after the capacity with four cells
    // instead of five. The other five kinds each give a text.
    const int16_t types[] = {0, 1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 7; ++i)
        fx.team(places[i], "N").city("City", "ST").stadium("Park", i == 0 ? 1234567 : 999).stadiumKind(types[i]);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(7, 3);
    LoadedSession ls(fx, {2021, 12, 1, 9, 0, 0});
    registerStatisticsViews(ls.session);
    const std::string page = drawnPage(ls.session, 33);
    EXPECT_NE(page.find("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0><FONT FACE=\"Arial\" "
                        "SIZE=\"2\"><CENTER><H3>Stadiums/Arenas Report</H3><P>Date: Wed. Dec  1, 2021</P>"),
              std::string::npos);
    EXPECT_NE(page.find("<TR BGCOLOR=#BBCCCDD><TD><B>"), std::string::npos);
    // A capacity gets one comma, before its last three digits: 1234567 reads "1234,567" and 999
    // stays as it is.
    EXPECT_EQ(pageRows(page), (Rows{{"Team", "Stadium/Arena", "Location", "Capacity", "Type"},
                                    {"T0 N", "Park", "City, ST", "1234,567", "Open, Natural Surface"},
                                    {"T1 N", "Park", "City, ST", "999"},
                                    {"T2 N", "Park", "City, ST", "999", "Open, Artificial Surface"},
                                    {"T3 N", "Park", "City, ST", "999", "Dome Stadium"},
                                    {"T4 N", "Park", "City, ST", "999", "Retractable Dome, Natural Surface"},
                                    {"T5 N", "Park", "City, ST", "999", "Retractable Dome, Artificial Surface"},
                                    {"T7 N", "Park", "City, ST", "999"}}));
    EXPECT_TRUE(page.ends_with("</TABLE>\r\n"));
}
