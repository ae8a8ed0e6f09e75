// Predict Sides and Predict Totals on the league of views_fixture.h, worked
// by hand. Rotation order G2 G3 G1 G4 G5 G6:
//   G2 4 at 3, neutral, pick, 21-20: 3 by 3, total 38 -> 3 loses ATS, under loses
//   G3 1 at 4, no line or total, 14 to 255: 1 by 5, total 38, not graded
//   G1 2 at 1, -3, 40, 10-24: 1 by 5, total 36 -> 1 wins ATS, under wins
//   G4 3 at 2, +2.5, 36.5, 27-17: 3 by 3, total 36 -> 3 wins ATS, under loses
//   G5 1 at 3, +1, 39, 20-19: 1 by 2, total 37 -> 1 pushes ATS, under pushes
//   G6 5 at 1, team 5 off the main list: no prediction
#include <gtest/gtest.h>

#include "output/page_files.h"
#include "shell/page_links.h"
#include "shell/view_dispatch.h"
#include "views/predict_pages.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// The font tag that opens the text of the cells, kept short because the expected markup below
// repeats it.
const std::string F = "<FONT FACE=\"Arial\" SIZE=\"2\">";

// Loads the league at its third week and draws the two prediction views into page files, which the
// tests read back as text. The reference s depends on vs being declared before it.
struct PredictPages : ::testing::Test {
    ViewsSession vs;
    Session& s = vs.s;
    int32_t g1 = 0;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        ASSERT_EQ(s.season.Current_Date, kViewsWeek3);
        // The margins and totals worked by hand hold only for this formula, so another one has to
        // stop the test before it compares anything.
        ASSERT_EQ(s.formulas.CurrentFormula.Name, "POINTS");
        // Index in GameTable of the first game on the date, from which index() and the tests that
        // edit games count.
        g1 = FMS_FirstGameOfDate(s.season, kViewsWeek3);
        registerPredictionViews(s);
    }
    // Draws the view as its toolbar command does and returns the page file.
    std::string draw(ViewId v) {
        MD_Switch(s, v);
        drawView(s, v);
        return readText(s.shell.BrowseTarget);
    }
    // Turns the G number of a game into its GameTable index: G1 is g1 and G4 is g1 + 3. This is
    // table order, not the rotation order in which the page lists the games.
    std::string index(int game) const { return std::to_string(g1 + game - 1); }
};

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

TEST_F(PredictPages, SidesShowEveryGameInRotationOrderGradedByHand) {
    const std::string page = draw(view::PredictSides);
    EXPECT_EQ(s.shell.BrowseTarget, reportPagePath(s.season, 0));
    EXPECT_EQ(page.substr(0, 5), "<!-- ");
    EXPECT_NE(page.find("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0><CENTER>" + F +
                        "<H3>Predict Sides (Week 3)</H3>" + F +
                        "<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=0 WIDTH=\"98%\"><TR><TD ALIGN=\"LEFT\">" + F +
                        "<B>Zembra Favorite</B></TD>"),
              std::string::npos);
    // pageRows leaves out the tags but keeps the entities, so an empty cell reads as nb and the
    // two detail links read as plain words.
    const std::string nb = "&nbsp;", links = "Details Platinum";
    // The last row adds up the grades. G1, G4 and G5 were won outright and G2 lost, giving 3-1-0.
    // Against the line G1 and G4 won, G2 lost and G5 pushed, giving 2-1-1. G3 and G6 enter neither
    // count.
    const Rows expected = {
        {"Zembra Favorite", "By", "Zembra Underdog", "Line Favorite", "By", "Line Underdog", "Recommended", "Score",
         "Result SUR", "Result ATS", "Details"},
        {"at O&#39;Dell", "3.0", "Ridge &gt; Vale", "Ridge &gt; Vale", "PK", "at O&#39;Dell (neutral site)",
         "O&#39;Dell", "20-21", "LOST", "LOST", links},
        {"A&amp;M", "5.0", "at Ridge &gt; Vale", "at Ridge &gt; Vale", "NL", "A&amp;M", nb, "-------", nb, nb, links},
        {"at A&amp;M", "5.0", "&lt;Bexley&gt;", "at A&amp;M", "3.0", "&lt;Bexley&gt;", "A&amp;M", "24-10", "WON", "WON",
         links},
        {"O&#39;Dell", "3.0", "at &lt;Bexley&gt;", "O&#39;Dell", "2.5", "at &lt;Bexley&gt;", "O&#39;Dell", "27-17",
         "WON", "WON", links},
        {"A&amp;M", "2.0", "at O&#39;Dell", "A&amp;M", "1.0", "at O&#39;Dell", "A&amp;M", "20-19", "WON", "PUSH",
         links},
        {"at A&amp;M", "NL", "Smith &amp; Sons", "at A&amp;M", "7.0", "Smith &amp; Sons", nb, "-------", nb, nb, nb},
        std::vector<std::string>(11, nb),
        {"Results", nb, nb, nb, nb, nb, nb, nb, "3-1-0", "2-1-1", nb},
    };
    EXPECT_EQ(pageRows(page), expected);

    // The markup of a row: team links carry main-list positions (<Bexley>
    // 1, A&M 2, O'Dell 3, Ridge > Vale 4), the detail links the game index.
    const std::string g2 =
        "<TR><TD>" + F + "at <A HREF=\"VUVEDA-MODE_VIEW_TEAM-3\">O&#39;Dell</A></TD><TD>" + F + "3.0</TD><TD>" + F +
        "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-4\">Ridge &gt; Vale</A></TD><TD>" + F + "Ridge &gt; Vale</TD><TD>" + F +
        "PK</TD><TD>" + F + "at O&#39;Dell (neutral site)</TD><TD>" + F +
        "<FONT COLOR=\"Green\"><B>O&#39;Dell</B></TD><TD>" + F + "20-21</TD><TD>" + F + "LOST</TD><TD>" + F +
        "LOST</TD><TD>" + F + "<A HREF=\"ZBPOPUP-DETAILED_PREDICTION-" + index(2) +
        "\">Details</A> <A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-" + index(2) + "\">Platinum</A></TD></TR>";
    EXPECT_NE(page.find(g2), std::string::npos);
    // An undecided result is an empty cell without the font.
    EXPECT_NE(page.find("-------</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>"), std::string::npos);
    // In the results row the bold tag stands outside the font tag, the other way round from the
    // headings.
    EXPECT_NE(page.find("<TR><TD><B>" + F + "Results</B></TD><TD>&nbsp;</TD>"), std::string::npos);
    const std::string end = "</TR></TABLE></FONT></BODY></HTML>\r\n";
    // Comparing the tail, not just searching for it, proves that nothing is written after the
    // closing tags.
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
    // G6 has no prediction, so there is nothing for a detail link to open.
    EXPECT_EQ(page.find("DETAILED_PREDICTION-" + index(6)), std::string::npos);
}

TEST_F(PredictPages, TotalsShowTheTotalPicksGradedByHand) {
    const std::string page = draw(view::PredictTotals);
    EXPECT_NE(page.find("<H3>Predict Totals (Week 3)</H3>"), std::string::npos);
    const std::string nb = "&nbsp;", links = "Details Platinum";
    // The pick is Under where the prediction is below the line: G2 has 38 against 40, but 41
    // points were scored, so it lost. G5 landed on its line of 39 and pushed. G3 lacks a line and
    // G6 a prediction, so neither gets a pick, and the sum is 1-2-1.
    const Rows expected = {
        {"Visitor Team", "Home Team", "Over Under Line", "Predicted Total", "Recommend", "Actual Total", "Result",
         "Details"},
        {"Ridge &gt; Vale", "O&#39;Dell (neutral site)", "40.0", "38.0", "Under", "41", "LOST", links},
        {"A&amp;M", "Ridge &gt; Vale", "NL", "38.0", nb, "----", nb, links},
        {"&lt;Bexley&gt;", "A&amp;M", "40.0", "36.0", "Under", "34", "WON", links},
        {"O&#39;Dell", "&lt;Bexley&gt;", "36.5", "36.0", "Under", "44", "LOST", links},
        {"A&amp;M", "O&#39;Dell", "39.0", "37.0", "Under", "39", "PUSH", links},
        {"Smith &amp; Sons", "A&amp;M", "44.0", "NL", nb, "----", nb, nb},
        std::vector<std::string>(8, nb),
        {"Results", nb, nb, nb, nb, nb, "1-2-1", nb},
    };
    EXPECT_EQ(pageRows(page), expected);
    EXPECT_NE(page.find("<TD>" + F + "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-3\">O&#39;Dell</A> (neutral site)</TD>"),
              std::string::npos);
    EXPECT_NE(page.find("<TD>" + F + "<FONT COLOR=\"Green\"><B>Under</B></TD>"), std::string::npos);
    // Zero means that each hourglass raised while drawing was taken down again.
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
}

TEST_F(PredictPages, OverPicksOnTheLineSetInForce) {
    // Line set 2 has totals below every prediction on the date.
    for (int k = 1; k <= 6; ++k) s.season.GameTable[static_cast<size_t>(g1 + k - 1)].Total[2] = 300;
    // Totals are stored in tenths, so 300 is a line of 30.0, below the predictions of 36 to 38.
    // Set 1 would give Under picks, so their absence below shows that only set 2 was used.
    s.settings.Default_Lines = 2;
    std::string page = draw(view::PredictTotals);
    EXPECT_NE(page.find("<FONT COLOR=\"Green\"><B>Over</B></TD>"), std::string::npos);
    EXPECT_EQ(page.find("<B>Under</B>"), std::string::npos);
}

TEST_F(PredictPages, AFilterThatDropsEveryGameGivesOnlyExcludedRows) {
    s.formulas.CurrentFormula.Situation = {1, 1, 0, 0, 0, 0};  // January games only
    const std::string sides = draw(view::PredictSides);
    // The message spans the three prediction columns of G1. The line columns after it stay filled,
    // and the recommendation is blank.
    const std::string excluded = "<TR><TD COLSPAN=3>" + F + "Current formula filter excludes this game.</TD><TD>" + F +
                                 "at A&amp;M</TD><TD>" + F + "3.0</TD><TD>" + F + "&lt;Bexley&gt;</TD><TD>" + F +
                                 "&nbsp;</TD>";
    EXPECT_NE(sides.find(excluded), std::string::npos);
    Rows rows = pageRows(sides);
    // Captions, six games, a blank row and the results make nine, so excluded games keep their
    // rows and the results are rows[8].
    ASSERT_EQ(rows.size(), 9u);
    // Cells 8 and 9 are the outright result and the result against the line; excluded games are
    // not graded in either.
    EXPECT_EQ(rows[8][8] + " " + rows[8][9], "0-0-0 0-0-0");
    EXPECT_EQ(sides.find("DETAILED_PREDICTION"), std::string::npos);

    const std::string totals = draw(view::PredictTotals);
    rows = pageRows(totals);
    ASSERT_EQ(rows.size(), 9u);
    // The home cell has no neutral-site mark; the actual total stays.
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"Ridge &gt; Vale", "O&#39;Dell", "40.0",
                                        "Current formula filter excludes this game.", "41", "&nbsp;", "&nbsp;"}));
    // The message covers two of the eight columns here, which is why the row above has only seven
    // cells.
    EXPECT_NE(totals.find("<TD COLSPAN=2>" + F + "Current formula filter excludes this game.</TD>"), std::string::npos);
    EXPECT_EQ(rows[8][6], "0-0-0");
}

TEST_F(PredictPages, GamesWithoutTeamsAreLeftOutAndADateWithoutGamesShowsNoView) {
    // Odd games lose their visitor here and even games lose their home team in the next loop, so
    // each game lacks one side but none lacks both.
    for (int k = 1; k <= 6; ++k) s.season.GameTable[static_cast<size_t>(g1 + k - 1)].Visitor = k % 2 ? 0 : 4;
    for (int k = 2; k <= 6; k += 2) s.season.GameTable[static_cast<size_t>(g1 + k - 1)].Home = 0;
    const Rows rows = pageRows(draw(view::PredictSides));
    // Only the captions, the blank row and the results are left.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][8], "0-0-0");

    const size_t pages = s.output.NextPageNumber;
    // A date on which no game is played. Both views then have to give up the view, hide the pane
    // and use no page number.
    s.season.Current_Date = day(2021, 9, 27);
    for (ViewId v : {view::PredictSides, view::PredictTotals}) {
        MD_Switch(s, v);
        drawView(s, v);
        EXPECT_EQ(s.shell.CurrentView, view::None);
        EXPECT_FALSE(vs.ls.window.paneVisible);
        EXPECT_EQ(static_cast<size_t>(s.output.NextPageNumber), pages);
    }
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
}

TEST(PredictPageTitles, OtherEditionsShowNoWeek) {
    FixtureBuilder fx(Edition::CF);
    fx.team("Alder", "Ash");
    fx.team("Birch", "Bark");
    fx.season(2021).game(day(2021, 9, 4), 1, 2).score(20, 10);
    // The unplayed game on the current date gives both pages a row to draw; the game a week
    // earlier gives the teams a result.
    fx.season(2021).game(day(2021, 9, 11), 2, 1).unplayed().line(-3).total(50);
    LoadedSession ls(fx, {2021, 9, 11, 9, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerPredictionViews(s);
    // Each expected title closes its heading right after the name, so a week in brackets would
    // make the search fail.
    for (auto [v, title] : {std::pair{view::PredictSides, "<H3>Predict Sides</H3>"},
                            std::pair{view::PredictTotals, "<H3>Predict Totals</H3>"}}) {
        MD_Switch(s, v);
        drawView(s, v);
        EXPECT_NE(readText(s.shell.BrowseTarget).find(title), std::string::npos) << v;
    }
}

TEST_F(PredictPages, LinksToViewsNotBuiltYetLeaveThePageAsItIs) {
    draw(view::PredictSides);
    // The count of navigations is taken after the first page is shown, so an ignored link must
    // leave it unchanged.
    const size_t shown = vs.ls.window.navigations.size();
    // Only the prediction views are registered in this session, so neither the team view nor the
    // detail popup has anything to run. The page, the subjects and the navigation count must all
    // stay as they were.
    for (const std::string& link : {std::string("VUVEDA-MODE_VIEW_TEAM-2"), "ZBPOPUP-DETAILED_PREDICTION-" + index(1)}) {
        runLinkCommand(s, parseLinkCommand(link));
        EXPECT_EQ(s.shell.CurrentView, view::PredictSides) << link;
        EXPECT_EQ(s.shell.subjects.PlatinumGame, 0) << link;
        EXPECT_EQ(s.shell.subjects.TeamNumber, 0) << link;
        EXPECT_EQ(vs.ls.window.navigations.size(), shown) << link;
    }
}

TEST_F(PredictPages, ThePlatinumLinkOpensThePageOfItsGame) {
    draw(view::PredictSides);
    runLinkCommand(s, parseLinkCommand("VUVEDA-MODE_PLATINUM_PAGE-" + index(4)));
    EXPECT_EQ(s.shell.CurrentView, view::PlatinumPage);
    // The number in the link is a GameTable index, and the subjects must name the same game along
    // with its two teams. For G4 these are visitor 3 and home 2.
    const GameRecord& g = s.season.GameTable[static_cast<size_t>(std::stoi(index(4)))];
    EXPECT_EQ(s.shell.subjects.PlatinumGame, std::stoi(index(4)));
    EXPECT_EQ(s.shell.subjects.PlatinumVisitor, g.Visitor);
    EXPECT_EQ(s.shell.subjects.PlatinumHome, g.Home);
    EXPECT_NE(readText(s.shell.BrowseTarget).find("<H3>Zembra Platinum Page</H3>"), std::string::npos);
}
