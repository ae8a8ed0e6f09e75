// The Platinum page (view 36): the verdict rules, the game's line as the
// page reads it, the formula vote on the league of views_fixture.h, and the
// head-to-head record and meetings on a league of three seasons.
#include <gtest/gtest.h>

#include "consensus/consensus_run.h"
#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "output/html_page.h"
#include "output/page_files.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "season/text.h"
#include "shell/view_dispatch.h"
#include "trends/trend_fixtures.h"
#include "trends/trend_vocabulary.h"
#include "views/platinum_page.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

void choose(Session& s, int32_t game) {
    const GameRecord& g = s.season.GameTable.at(static_cast<size_t>(game));
    s.shell.subjects.PlatinumGame = game;
    s.shell.subjects.PlatinumVisitor = g.Visitor;
    s.shell.subjects.PlatinumHome = g.Home;
}

}  // namespace

TEST(PlatinumVerdict, VotesGiveTheClassOfEitherSide) {
    struct Case {
        int16_t first, second;
        PlatinumVerdict verdict;
    };
    const Case cases[] = {
        {3, 0, {1, 1}}, {0, 3, {2, 1}}, {2, 0, {1, 2}}, {0, 2, {2, 2}}, {2, 1, {1, 3}},
        {1, 2, {2, 3}}, {1, 1, {0, 0}}, {1, 0, {0, 0}}, {0, 0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platinumVerdict(c.first, c.second), c.verdict) << c.first << "-" << c.second;
}

TEST(PlatinumVerdict, AnOutcomeIsAWinForTheSideItFavours) {
    struct Case {
        int16_t side, outcome, result;
    };
    // Side 1 the visitor or the over, 2 the home team or the under.
    const Case cases[] = {
        {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 0, 0}, {2, 1, 2}, {2, 2, 1}, {2, 3, 3}, {2, 0, 0}, {0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platinumPickResult(c.side, c.outcome), c.result) << c.side << " on " << c.outcome;
}

TEST(PlatinumLine, FavouriteAndPointRange) {
    const TrendVocabulary& v = TMS_Elaborate(Edition::PF);
    const auto range = [&](int whole) { return v.LineToRange.at(static_cast<size_t>(whole)); };
    struct Case {
        int16_t line;  // tenths, the home team's
        bool hasLine;
        int16_t favourite;  // 1 the visitor, 2 the home team
        int16_t range;
    };
    const int16_t beyond = static_cast<int16_t>(v.MaxRangeLine * 10 + 5);
    const Case cases[] = {
        {35, true, 1, range(3)},
        {-70, true, 2, range(7)},
        {0, true, 2, range(0)},
        {kNoLine, false, 2, v.NoLinesIndex},
        {-95, true, 2, range(9)},
        {beyond, true, 1, static_cast<int16_t>(v.NoLinesIndex - 1)},
        {static_cast<int16_t>(-v.MaxRangeLine * 10), true, 2, range(v.MaxRangeLine)},
    };
    for (const Case& c : cases) {
        GameRecord g;
        g.Visitor = 1;
        g.Home = 2;
        g.Line[1] = c.line;
        const PlatinumLine l = platinumLine(g, 1, v);
        EXPECT_EQ(l.hasLine, c.hasLine) << c.line;
        EXPECT_EQ(l.favourite, c.favourite) << c.line;
        EXPECT_EQ(l.underdog, 3 - c.favourite) << c.line;
        EXPECT_EQ(l.range, c.range) << c.line;
    }
    EXPECT_EQ(trim(v.PointRangeNames.at(static_cast<size_t>(v.NoLinesIndex))), "No Lines");
    EXPECT_NE(range(9), range(10));
}

namespace {

// The league of views_fixture.h on its third date; POINTS picks A&M
// against the spread and the under at G1 (<Bexley> at A&M, -3, 40).
struct PlatinumPage : ::testing::Test {
    ViewsSession vs;
    Session& s = vs.s;
    int32_t g1 = 0;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        g1 = FMS_FirstGameOfDate(s.season, kViewsWeek3);
        registerPredictionViews(s);
        writeFormula(s, {"SECOND", 1, 0, {{1, 50}, {34, 4}}});
        writeFormula(s, {"_tuner_", 1, 0, {{1, 50}, {34, 4}}});
        writeFormula(s, {"EXCLUDED", 1, 0, {{1, 50}, {34, 4}, {45, 1}}});
        writeText(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
        FMS_ListFormulas(s);
        choose(s, g1);
    }
    std::string page() { return drawnPage(s, view::PlatinumPage); }
    // The left cells and the name lists of the formula table.
    Rows formulaRows(const std::string& p) {
        const size_t from = p.find("<H3>Prediction Formulas</H3>"), to = p.find("<H3>Key Trends</H3>");
        Rows rows = pageRows(p.substr(from, to - from));
        rows.pop_back();  // the row of the next heading
        return rows;
    }
};

}  // namespace

TEST_F(PlatinumPage, FormulaVoteLeavesOutTheTunerTheExcludedAndTheUnreadable) {
    const FormulaRecord current = s.formulas.CurrentFormula;
    const std::string p = page();
    const Rows expected = {
        {"0 of your formulas are on &lt;Bexley&gt;", "&nbsp;"},
        {"2 of your formulas are on A&amp;M", "POINTS SECOND &nbsp;"},
        {"0 of your formulas like the OVER", "&nbsp;"},
        {"2 of your formulas like the UNDER", "POINTS SECOND &nbsp;"},
    };
    EXPECT_EQ(formulaRows(p), expected);
    EXPECT_TRUE(has(p, "The Prediction Formulas favor A&amp;M"));
    EXPECT_TRUE(has(p, "The Prediction Formulas favor the UNDER"));
    EXPECT_FALSE(has(p, "BROKEN"));
    // The damaged file was reported once, also over a second run.
    const size_t boxes = vs.ls.fake.ui.boxes.size();
    EXPECT_EQ(boxes, 1u);
    page();
    EXPECT_EQ(vs.ls.fake.ui.boxes.size(), boxes);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current.Name);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
}

TEST_F(PlatinumPage, AGroupSourceCountsItsExcludedMemberAndNoOneElse) {
    s.consensus.ConsensusGroups[3] =
        ConsensusGroup{{}, {"EXCLUDED", 0, 0, 0}, {"_TUNER_", 0, 0, 0}, {"GONE", 0, 0, 0}, {"BROKEN", 0, 0, 0}};
    s.consensus.PlatFormATS = 3;
    const Rows rows = formulaRows(page());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1 of your formulas are on A&amp;M", "EXCLUDED &nbsp;"}));
    // The total keeps its own source.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2 of your formulas like the UNDER", "POINTS SECOND &nbsp;"}));
}

TEST_F(PlatinumPage, WithoutVotingFormulasTheFormulasHaveNoOpinion) {
    s.consensus.PlatFormATS = 7;  // an empty group
    s.consensus.PlatFormOU = 7;
    const std::string p = page();
    for (const Rows::value_type& row : formulaRows(p)) EXPECT_EQ(row[0].substr(0, 2), "0 ") << row[0];
    const size_t first = p.find("The Prediction Formulas have no opinion");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(p.find("The Prediction Formulas have no opinion", first + 1), std::string::npos);
}

TEST_F(PlatinumPage, AQuietRunWritesNoPageAndLeavesTheVerdicts) {
    const std::string shown = page();
    const PlatinumResultBlock verdicts = s.views.PlatinumResult;
    const Settings before = s.settings;
    const FormulaRecord current = s.formulas.CurrentFormula;
    const std::string target = s.shell.BrowseTarget;
    const int32_t pageNumber = s.output.NextPageNumber;
    s.views.PlatinumResult.fill(9);
    MD_PlatinumPage(s, 1);
    EXPECT_EQ(s.views.PlatinumResult, verdicts);
    EXPECT_EQ(s.output.NextPageNumber, pageNumber);
    EXPECT_EQ(s.shell.BrowseTarget, target);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current.Name);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
    EXPECT_EQ(s.settings.SigTestMethod, before.SigTestMethod);
    EXPECT_EQ(s.settings.SigTestStd, before.SigTestStd);
    EXPECT_EQ(s.settings.SigTestMin, before.SigTestMin);
    for (size_t e = 0; e < 12; ++e) EXPECT_EQ(verdicts[e], 0) << e;
    // The verdict the page states is the one left behind.
    if (verdicts[platinum::AtsTeam] == 0)
        EXPECT_TRUE(has(shown, "<B>Zembra has no recommendation on this game</B>"));
    else
        EXPECT_TRUE(has(shown, "<B>Zembra recommends "));
}

TEST_F(PlatinumPage, TheHeadingOfAGameWithoutLineOrTotal) {
    choose(s, g1 + 2);  // G3: A&M at Ridge > Vale, no line, no total
    const std::string p = page();
    EXPECT_TRUE(has(p, "<H3>Zembra Platinum Page</H3>"));
    EXPECT_TRUE(has(p, "Line:  No Line"));
    EXPECT_TRUE(has(p, "Over/Under:  No Line"));
    EXPECT_TRUE(has(p, "When the line was No Lines "));
    EXPECT_TRUE(has(p, "The Head to Head games have no opinion"));
    // G2 is at a neutral site with a pick line.
    choose(s, g1 + 1);
    const std::string neutral = page();
    EXPECT_TRUE(has(neutral, "(Game is being played at a neutral site)"));
    EXPECT_TRUE(has(neutral, "Line:  O&#39;Dell by 0"));
    EXPECT_TRUE(has(neutral, "Over/Under:  40<"));
}

TEST_F(PlatinumPage, AGameOffTheCurrentDateShowsNoView) {
    MD_Switch(s, view::PlatinumPage);
    FMS_SetCurrentDate(s.season, day(2021, 10, 3));
    EXPECT_TRUE(drawView(s, view::PlatinumPage));
    EXPECT_EQ(s.shell.CurrentView, view::None);
    EXPECT_EQ(s.views.PlatinumResult, PlatinumResultBlock{});
}

// The league of the trend pages: Harbor City, the underdog of each of its
// three games, is 3-0 against the spread in them. The heading, the key
// trends and the vote they give all take the favourite from the line
// itself: a visitor favoured by half a point is listed first; on a pick or
// without a line the home team is, and no team is asked about its games as
// favourite or underdog.
TEST(PlatinumKeyTrends, TheFavouriteOfAHalfPointLineLeadsTheHeadingAndTheKeyTrends) {
    struct Case {
        int visitor, home;
        std::optional<double> line;
        std::string lineText, heading;
        bool dogRows;  // Harbor City's "As Dog" rows
    };
    constexpr int kHarbor = 1, kMill = 4;
    const Case cases[] = {
        {kMill, kHarbor, 0.5, "Line:  Mill Town by 0.5", "Mill Town Millers by 0.5 at Harbor City Gulls", true},
        {kMill, kHarbor, -0.5, "Line:  Harbor City by 0.5", "at Harbor City Gulls by 0.5 Mill Town Millers", false},
        {kHarbor, kMill, 0.5, "Line:  Harbor City by 0.5", "Harbor City Gulls by 0.5 at Mill Town Millers", false},
        {kHarbor, kMill, 0, "Line:  Mill Town by 0", "at Mill Town Millers by PK Harbor City Gulls", false},
        {kHarbor, kMill, std::nullopt, "Line:  No Line", "at Mill Town Millers by NL Harbor City Gulls", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        TrendSession ts(pageLeague({TodaysGame{.visitor = c.visitor, .home = c.home, .line = c.line}}),
                        {2021, 10, 3, 9, 0, 0});
        Session& s = ts.s;
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        registerPredictionViews(s);
        choose(s, 7);  // after the six games of history
        const std::string p = drawnPage(s, view::PlatinumPage);
        EXPECT_TRUE(has(p, c.lineText + "<"));
        const size_t trends = p.find("<H3>Key Trends</H3>");
        ASSERT_NE(trends, std::string::npos);
        const std::string font = HtmlFontNormal;
        EXPECT_EQ(p.find("<B>" + font + c.heading + "    O/U 44.5</B>"), p.find("<B>" + font, trends));
        EXPECT_EQ(p.find("Harbor City Gulls are 3-0-0  ATS As Dog", trends) != std::string::npos, c.dogRows);
        EXPECT_TRUE(has(p, "The Key Trends favor Harbor City"));
    }
}

namespace {

// Three seasons of Aston and Bay, whose 2021 game is judged:
//   2019-09-08 Aston 17 at Bay 20, Bay by 3, 40: a push, under
//   2020-09-13 Bay at Aston not played, Aston by 2.5
//   2020-09-20 Aston 24 at Bay 20, Aston by 1, 44: Aston covered, on the total
// Cole and Dune never met before their 2021 game.
FixtureBuilder meetingsLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.team("Aston", "Ants");
    fx.team("Bay", "Bears");
    fx.team("Cole", "Colts");
    fx.team("Dune", "Dogs");
    fx.season(2019).game(day(2019, 9, 8), 1, 2).score(17, 20).line(-3).total(40);
    FixtureSeason& b = fx.season(2020);
    b.game(day(2020, 9, 13), 2, 1).unplayed().line(-2.5).total(41);
    b.game(day(2020, 9, 20), 1, 2).score(24, 20).line(1).total(44);
    FixtureSeason& c = fx.season(2021);
    c.game(day(2021, 9, 12), 3, 1).score(10, 13).line(-1).total(30);
    c.game(day(2021, 9, 19), 1, 2).unplayed().line(-3).total(42).rotation(101);
    c.game(day(2021, 9, 19), 3, 4).unplayed().line(2).total(38).rotation(102);
    return fx;
}

struct HeadToHeadPage : ::testing::Test {
    LoadedSession ls{meetingsLeague(), {2021, 9, 19, 9, 0, 0}};
    Session& s = ls.session;
    int32_t game = 0;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(s.season.Current_Date, day(2021, 9, 19));
        game = FMS_FirstGameOfDate(s.season, s.season.Current_Date);
        registerPredictionViews(s);
    }
    std::string pageOf(int32_t g) {
        choose(s, g);
        return drawnPage(s, view::PlatinumPage);
    }
    static Rows meetings(const std::string& p) {
        const size_t from = p.find("<BR><TABLE WIDTH=90% BORDER=0 CELLPADDING=1 CELLSPACING=1>");
        Rows rows = pageRows(p.substr(from, p.find("</TABLE>", from) - from));
        rows.erase(rows.begin());
        return rows;
    }
    static Rows records(const std::string& p) {
        const size_t from = p.find("<H3>Head To Head Games</H3>");
        const size_t table = p.find("</TABLE>", from) + 8;
        return pageRows(p.substr(table, p.find("</TABLE>", table) - table));
    }
};

}  // namespace

TEST_F(HeadToHeadPage, MeetingsFromTheLatestBackWithPushAndUnplayedGames) {
    const std::string p = pageOf(game);
    const Rows expected = {
        {"09/20/2020", "Aston", "24", "Bay", "20", "Aston by 1.0", "Aston", "44.0", "Push"},
        {"09/13/2020", "Bay", "", "Aston", "", "Aston by 2.5", "---", "41.0", "---"},
        {"09/08/2019", "Aston", "17", "Bay", "20", "Bay by 3.0", "Push", "40.0", "Under"},
    };
    EXPECT_EQ(meetings(p), expected);
    const Rows r = records(p);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"Situation", "SUR", "ATS", "Over/Under"}));
    EXPECT_EQ(r[1][0], "Aston when playing Bay");
    EXPECT_EQ(r[1][1].substr(0, 8), "01-01-00");
    EXPECT_EQ(r[1][2].substr(0, 8), "01-00-01");
    EXPECT_EQ(r[1][3].substr(0, 8), "00-01-01");
    EXPECT_EQ(r[3][0], "When Aston was on the road");
    // One cover to none and one under to no over.
    EXPECT_TRUE(has(p, "The Head to Head games favor Aston"));
    EXPECT_TRUE(has(p, "The Head to Head games favor the UNDER"));
}

TEST_F(HeadToHeadPage, TeamsThatNeverMetHaveNoRecordAndNoOpinion) {
    const std::string p = pageOf(game + 1);
    EXPECT_EQ(meetings(p), Rows{});
    const Rows r = records(p);
    ASSERT_EQ(r.size(), 4u);
    for (size_t row = 1; row < 4; ++row)
        for (size_t c = 1; c < 4; ++c) EXPECT_EQ(trim(r[row][c]), "-----") << row << "," << c;
    EXPECT_TRUE(has(p, "The Head to Head games have no opinion"));
    EXPECT_FALSE(has(p, "The Head to Head games favor"));
}
