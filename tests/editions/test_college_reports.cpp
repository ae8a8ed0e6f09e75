// The college football conference report and the stadiums page of the
// rating editions, on a small league worked by hand.
#include <gtest/gtest.h>

#include <set>

#include "editions/edition_views.h"
#include "view_rig.h"
#include "views/view_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

// Conferences 1 Summit and 3 Prairie are of the Power 5, 7 Mountain of the
// Group of 5, 6 the independents; 2, 4 and 5 are of neither group.
// Team 6 is a second-list member of Summit, 7 a second-list team of no
// conference; Hill (8) moved from Coastal (2) to Mountain (7) for 2021.
FixtureBuilder conferenceLeague(Edition edition = Edition::CF) {
    FixtureBuilder fx(edition);
    for (const char* name : {"Summit", "Coastal", "Prairie", "Lakes", "Delta", "Independents", "Mountain"})
        fx.conference(name, std::string(name).substr(0, 3));
    fx.team("A&M <Tech>", "Aggies").member(100).city("College & Town", "TX").stadium("Kyle <Field>", 1234);
    fx.team("Bay", "Gulls").member(200).city("Bayside", "CA").stadium("Shore Bowl", 45000);
    fx.team("Cliff", "Climbers").member(600);
    fx.team("Dune", "Drifters").member(700);
    fx.team("Elm", "Oaks").member(100);
    fx.team("Fen", "Frogs").member(100, 2);
    fx.team("Glen", "Gales").member(0, 2);
    fx.team("Hill", "Hawks").member(2020, 200, 1).member(2021, 700, 1);
    fx.team("Isle", "Ibis").member(300);
    const int16_t d20 = day(2020, 11, 7);
    fx.season(2020).game(d20, 8, 4).score(17, 10);  // not a Mountain game yet: Hill was in Coastal
    fx.season(2020).game(d20, 8, 2).score(13, 6);   // a Coastal game then
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 4), 1, 2).score(30, 20);    // Summit over Coastal: non-conference only
    s.game(day(2021, 9, 4), 3, 1).score(14, 14);    // a tie with an independent
    s.game(day(2021, 9, 4), 4, 8).score(3, 7);      // Mountain against Mountain
    s.game(day(2021, 9, 11), 1, 5).score(10, 20);   // Summit against Summit
    s.game(day(2021, 9, 11), 9, 2).score(28, 3);    // Prairie over Coastal
    s.game(day(2021, 9, 18), 6, 1).score(7, 35);    // a second-list team of Summit: nowhere
    s.game(day(2021, 9, 18), 4, 1).score(21, 24);   // Summit over the Group of 5
    s.game(day(2021, 9, 25), 7, 1).score(0, 40);    // outside Division 1
    s.game(day(2021, 10, 2), 2, 1).unplayed();
    return fx;
}

// From the 2020 game date on, so Hill's move shows.
FormulaSpec fromTheFirstDate() {
    return FormulaSpec{"FIXED", 3, day(2020, 11, 7), {{2, 20}}};
}

struct Reports : ::testing::Test {
    LoadedSession ls{conferenceLeague(), {2021, 10, 2, 9, 0, 0}, {fromTheFirstDate()}};
    Session& s = ls.session;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(s.season.FMD_Data_Def.Current_Method, 1);
        registerStatisticsViews(s);
        registerEditionViews(s);
    }
};

}  // namespace

TEST_F(Reports, ConferencesAgainstEachGroupOfOpponents) {
    drawRegistered(s, 16);
    EXPECT_EQ(gridCaptions(s), (GridRow{"Rank", "Conference Name", "Non-Conf. Record", "Pct.", "Against Power 5", "Pct.",
                                        "Against Group of 5", "Pct.", "Against Indep", "Pct.", "Against Non Div 1",
                                        "Pct."}));
    EXPECT_EQ(gridKinds(s, 12), (std::vector<int16_t>{2, 3, 3, 2, 3, 2, 3, 2, 3, 2, 0, 0}));
    const std::vector<GridRow> rows = gridRows(s);
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<GridRow> top = {
        {"1", "Prairie", "1-0-0", "1.000", "0-0-0", "0.000", "0-0-0", "0.000", "0-0-0", "0.000", "0-0-0", "0.000"},
        // The win over Coastal counts as non-conference only; the tie half.
        {"2", "Summit", "2-0-1", "0.833", "0-0-0", "0.000", "1-0-0", "1.000", "0-0-1", "0.500", "1-0-0", "1.000"},
        {"3", "Independents", "0-0-1", "0.500", "0-0-1", "0.500", "0-0-0", "0.000", "0-0-0", "0.000", "0-0-0",
         "0.000"},
        // Hill's 2020 win over Dune counts for Mountain, where Hill is now,
        // as a game against Coastal; Dune's loss to Coastal's Hill too.
        {"4", "Mountain", "1-2-0", "0.333", "0-1-0", "0.000", "1-0-0", "1.000", "0-0-0", "0.000", "0-0-0", "0.000"}};
    EXPECT_EQ(std::vector<GridRow>(rows.begin(), rows.begin() + 4), top);
    // The three without a non-conference win follow in the order the sort
    // leaves them; Coastal lost both games to the Power 5.
    std::set<std::string> rest;
    for (size_t r = 4; r < 7; ++r) {
        EXPECT_EQ(rows[r][0], std::to_string(r + 1));
        EXPECT_EQ(rows[r][3], "0.000");
        rest.insert(rows[r][1] + " " + rows[r][2] + " " + rows[r][4]);
    }
    EXPECT_EQ(rest, (std::set<std::string>{"Coastal 0-2-0 0-2-0", "Lakes 0-0-0 0-0-0", "Delta 0-0-0 0-0-0"}));
    EXPECT_NE(shownPage(s).find("Conferences vs. Non-Conference Opponents"), std::string::npos);
}

TEST_F(Reports, StadiumsOfTheMainListInNameOrderWithoutAType) {
    drawRegistered(s, 33);
    const std::string page = shownPage(s);
    const std::string font = "<FONT FACE=\"Arial\" SIZE=\"2\">";
    EXPECT_NE(page.find("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>" + font +
                        "<CENTER><H3>Stadiums/Arenas Report</H3><P>Date: Sat. Oct  2, 2021</P>"
                        "<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 WIDTH=98%><TR BGCOLOR=#BBCCCDD><TD><B>" +
                        font + "Team</TD><TD><B>" + font + "Stadium/Arena</TD><TD>" + font +
                        "<B>Location</TD><TD><B>" + font + "Capacity</TD></B></TR>"
                        "<TR><TD>" + font + "A&amp;M &lt;Tech&gt; Aggies</TD><TD>" + font +
                        "Kyle &lt;Field&gt;</TD><TD>" + font + "College &amp; Town, TX</TD><TD>" + font +
                        "1,234</TD></TR><TR><TD>" + font + "Bay Gulls</TD>"),
              std::string::npos);
    EXPECT_EQ(page.find("Type"), std::string::npos);
    EXPECT_EQ(page.find("Fen Frogs"), std::string::npos);  // second list
    EXPECT_EQ(page.find("Glen"), std::string::npos);
    size_t rows = 0;
    for (size_t at = page.find("<TR>"); at != std::string::npos; at = page.find("<TR>", at + 1)) ++rows;
    EXPECT_EQ(rows, 7u);  // the seven main-list teams
    EXPECT_LT(page.find("Hill Hawks"), page.find("Isle Ibis"));
}

TEST(EditionViews, WhichFormEachProgramRegisters) {
    struct Case {
        Edition edition;
        size_t conferenceColumns;  // 0: no view 16 of this forms
        bool stadiums;
    };
    const Case cases[] = {{Edition::PF, 0, false},
                          {Edition::CF, 12, true},
                          {Edition::CB, 0, true},
                          {Edition::PB, 0, true},
                          {Edition::PH, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        LoadedSession ls(conferenceLeague(c.edition), {2021, 10, 2, 9, 0, 0});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        registerEditionViews(s);
        if (c.conferenceColumns) {
            drawRegistered(s, 16);
            EXPECT_EQ(gridCaptions(s).size(), c.conferenceColumns);
        } else {
            EXPECT_EQ(registeredView(s, 16), nullptr);
        }
        EXPECT_EQ(registeredView(s, 33) != nullptr, c.stadiums);
    }
}
