// The Situation Analysis page on the league of trend_fixtures.h: which team
// comes first, the header, the blocks of both teams, the edition's home
// and away rows, and a redraw on a later date.
#include <gtest/gtest.h>

#include <map>

#include "output/html_page.h"
#include "season/season_load.h"
#include "shell/date_stepping.h"
#include "shell/view_dispatch.h"
#include "trend_fixtures.h"
#include "trends/trend_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

constexpr int32_t kTodaysFirstGame = 7;  // after the six games of history

struct Situation {
    explicit Situation(const FixtureBuilder& fx) : ts(fx, {2021, 10, 3, 9, 0, 0}) {
        registerTrends(s);
        loaded = ts.ls->result == LoadResult::Loaded && s.season.Current_Date == kPageDay;
    }
    explicit Situation(const TodaysGame& game, Edition edition = Edition::PF)
        : Situation(pageLeague({game}, edition)) {}

    // The game analysed from the first date to the current one.
    void analyse(int32_t game = kTodaysFirstGame, int16_t from = 1) {
        const GameRecord& g = s.season.GameTable.at(static_cast<size_t>(game));
        ViewSubjects& j = s.shell.subjects;
        j.SituationGame = game;
        j.SituationVisitor = g.Visitor;
        j.SituationHome = g.Home;
        j.FromDateIndex = from;
        j.ToDateIndex = 4;
        MD_Switch(s, view::SituationAnalysis);
        drawView(s, view::SituationAnalysis);
    }
    const std::string& cell(int row, int column) const { return s.output.grid.data.at(row, column); }
    std::map<int, std::string> labels(int column) const {
        std::map<int, std::string> m;
        for (int row = 1; row <= 28; row += 3) m[row] = cell(row, column);
        return m;
    }
    std::string header(int row) const { return s.output.page.cell(row, 1).CellText; }
    std::string caption(int column) const { return s.output.grid.columns.at(static_cast<size_t>(column - 1)).Caption; }

    TrendSession ts;
    Session& s = ts.s;
    bool loaded = false;
};

}  // namespace

TEST(SituationAnalysis, TheLineDecidesWhichTeamComesFirst) {
    struct Case {
        std::optional<double> line;
        std::string heading, first, range;
    };
    const Case cases[] = {
        {3.5, "Mill Town Millers by 3.5 at Harbor City Gulls", "Mill Town Millers", "3 -> 6.5"},
        {-3.5, "at Harbor City Gulls by 3.5 Mill Town Millers", "Harbor City Gulls", "3 -> 6.5"},
        {0, "at Harbor City Gulls by PK Mill Town Millers", "Harbor City Gulls", "PK -> 2.5"},
        {std::nullopt, "at Harbor City Gulls by NL Mill Town Millers", "Harbor City Gulls", "No Lines"},
        // Half a point is enough: the favourite comes first.
        {0.5, "Mill Town Millers by 0.5 at Harbor City Gulls", "Mill Town Millers", "PK -> 2.5"},
        {-0.5, "at Harbor City Gulls by 0.5 Mill Town Millers", "Harbor City Gulls", "PK -> 2.5"},
        {-20, "at Harbor City Gulls by 20.0 Mill Town Millers", "Harbor City Gulls", "20 +"},
        {-24, "at Harbor City Gulls by 24.0 Mill Town Millers", "Harbor City Gulls", "20 +"},
    };
    for (const Case& c : cases) {
        TodaysGame game;
        game.line = c.line;
        Situation f(game);
        ASSERT_TRUE(f.loaded);
        f.analyse();
        const std::string label = c.heading;
        EXPECT_EQ(f.header(2), c.heading + "    O/U 44.5<BR>") << label;
        EXPECT_EQ(f.caption(1), c.first) << label;
        EXPECT_NE(f.caption(5), c.first) << label;
        EXPECT_EQ(f.cell(4, 1), "As Favorite") << label;
        EXPECT_EQ(f.cell(4, 5), "As Dog") << label;
        EXPECT_EQ(f.cell(2, 2), c.range) << label;
        EXPECT_EQ(f.cell(2, 6), c.range) << label;
    }
}

TEST(SituationAnalysis, AHalfPointFavouriteHasTheFavouritesRows) {
    // Only the range rows may differ from the same favourite by 3.5: every
    // label and record at all lines is the same, the favourite's record as
    // favourite in column 1 and the underdog's as underdog in column 5.
    const auto labelRows = [](double line) {
        TodaysGame game;
        game.line = line;
        Situation f(game);
        EXPECT_TRUE(f.loaded);
        f.analyse();
        std::map<std::pair<int, int>, std::string> rows;
        for (int row = 1; row <= 28; row += 3)
            for (int column = 1; column <= 8; ++column) rows[{row, column}] = f.cell(row, column);
        return rows;
    };
    for (const double half : {0.5, -0.5}) {
        const auto rows = labelRows(half);
        EXPECT_EQ(rows, labelRows(half * 7)) << half;
        EXPECT_EQ(rows.at({10, 1}), half > 0 ? "As Away Favorite" : "As Home Favorite") << half;
        EXPECT_EQ(rows.at({10, 5}), half > 0 ? "As Home Dog" : "As Away Dog") << half;
    }
}

TEST(SituationAnalysis, BothTeamsBlocksWithTheirRuns) {
    Situation f(TodaysGame{});
    ASSERT_TRUE(f.loaded);
    f.analyse();
    EXPECT_EQ(f.header(1), "Situation Analysis<BR>");
    EXPECT_EQ(f.header(3), "Trends From " + f.s.season.DateTexts[1] + " To " + f.s.season.DateTexts[4]);
    // Mill Town's last game was a home tie as 7-point favourite that went over.
    EXPECT_EQ(f.labels(1), (std::map<int, std::string>{{1, "All Games"},
                                                       {4, "As Favorite"},
                                                       {7, "As Away"},
                                                       {10, "As Away Favorite"},
                                                       {13, ""},
                                                       {16, "After 1 ATS Loss"},
                                                       {19, "After 1 Overs"},
                                                       {22, "After 1 Home"},
                                                       {25, ""},
                                                       {28, "vs. Harbor City"}}));
    EXPECT_EQ(f.labels(5), (std::map<int, std::string>{{1, "All Games"},
                                                       {4, "As Dog"},
                                                       {7, "As Home"},
                                                       {10, "As Home Dog"},
                                                       {13, "After 3 Wins"},
                                                       {16, "After 3 ATS Wins"},
                                                       {19, "After 3 Unders"},
                                                       {22, "After 1 Away"},
                                                       {25, ""},
                                                       {28, "vs. Mill Town"}}));
    EXPECT_EQ(f.cell(1, 3), "01-01-00     (50.0%)");
    EXPECT_EQ(f.cell(1, 4), "01-00-01     (100.0%)");
    EXPECT_EQ(f.cell(1, 7), "03-00-00     (100.0%)");
    EXPECT_EQ(f.cell(1, 8), "00-03-00     (0.0%)");
    EXPECT_EQ(f.cell(2, 7), "-----");                  // no game of Harbor City's within 3 to 6.5
    EXPECT_EQ(f.cell(4, 7), "03-00-00     (100.0%)");  // as underdog
    EXPECT_EQ(f.cell(13, 6), "All Lines");
    EXPECT_EQ(f.cell(13, 7), "-----");  // three wins before: none yet
    EXPECT_EQ(f.cell(28, 3), "-----");
    for (int row = 29; row <= 50; ++row) EXPECT_EQ(f.cell(row, 1) + f.cell(row, 5), "") << row;
}

TEST(SituationAnalysis, AveragesOfTheDatabaseAndATeamWithoutGames) {
    TodaysGame game;
    game.visitor = 5;  // Stone Bay, favoured by 3.5, has played no game
    Situation f(game);
    ASSERT_TRUE(f.loaded);
    f.analyse();
    const std::string F = HtmlFontNormal;
    EXPECT_EQ(f.header(4), "<BR>" + f.s.season.FMD_Database +
                               "<BR><TABLE BORDER=1 CELLPADDING=2 CELLSPACING=0 WIDTH=400>" + F + "<TR><TD>" + F +
                               "Team</TD><TD>" + F + "Avg PF</TD><TD>" + F + "Avg PA</TD><TD>" + F +
                               "Avg Total</TD></TR><TR><TD>" + F + "Stone Bay</TD><TD>" + F + ".0</TD><TD>" + F +
                               ".0</TD><TD>" + F + ".0</TD></TR><TR><TD>" + F + "Harbor City</TD><TD>" + F +
                               "24.3</TD><TD>" + F + "12.7</TD><TD>" + F + "37.0</TD></TR>");
    // Its only slot is the game itself, whose own side it reads: away.
    for (int row = 13; row <= 21; ++row) EXPECT_EQ(f.cell(row, 1), "") << row;
    EXPECT_EQ(f.cell(22, 1), "After 1 Away");
    EXPECT_EQ(f.cell(28, 1), "vs. Harbor City");
}

TEST(SituationAnalysis, HomeAndAwayRowsByEdition) {
    struct Case {
        Edition edition;
        bool neutral;
        int code;
        bool shown;
    };
    const Case cases[] = {
        {Edition::PF, false, 4, true},  {Edition::PF, true, 1, false}, {Edition::PF, false, 5, false},
        {Edition::CF, false, 4, false}, {Edition::CB, true, 1, false}, {Edition::CB, false, 3, true},
        {Edition::PB, true, 1, true},   {Edition::PH, false, 5, true},
    };
    for (const Case& c : cases) {
        TodaysGame game;
        game.neutral = c.neutral;
        game.code = c.code;
        Situation f(game, c.edition);
        ASSERT_TRUE(f.loaded);
        f.analyse();
        // The label rows and, below them, the range rows' names.
        for (int column : {1, 5})
            for (auto [row, at] : {std::pair{7, 0}, {8, 1}, {10, 0}, {11, 1}})
                EXPECT_EQ(f.cell(row, column + at).empty(), !c.shown)
                    << "edition " << static_cast<int>(c.edition) << " neutral " << c.neutral << " code " << c.code;
    }
}

TEST(SituationAnalysis, HeadToHeadCountsOnlyTheRange) {
    TodaysGame game;
    game.visitor = 2;  // Ridgeport, who lost both earlier meetings against the spread
    Situation f(game);
    ASSERT_TRUE(f.loaded);
    f.analyse(kTodaysFirstGame, 1);
    EXPECT_EQ(f.cell(28, 1), "vs. Harbor City");
    EXPECT_EQ(f.cell(28, 3), "00-02-00     (0.0%)");
    EXPECT_EQ(f.cell(28, 7), "02-00-00     (100.0%)");
    f.analyse(kTodaysFirstGame, 2);
    EXPECT_EQ(f.cell(28, 3), "00-01-00     (0.0%)");
}

TEST(SituationAnalysis, ARedrawOnALaterDateKeepsTheGameAndMovesTheRange) {
    FixtureBuilder fx = pageLeague({TodaysGame{}});
    fx.season(2021).game(day(2021, 10, 10), 4, 2).unplayed().line(-3).total(40);
    Situation f(fx);
    ASSERT_TRUE(f.loaded);
    f.analyse();
    UT_NextDate(f.s);
    ASSERT_EQ(f.s.season.Current_Date, day(2021, 10, 10));
    ASSERT_EQ(f.s.shell.CurrentView, view::SituationAnalysis);
    EXPECT_EQ(f.header(2), "Mill Town Millers by 3.5 at Harbor City Gulls    O/U 44.5<BR>");
    EXPECT_EQ(f.header(3), "Trends From " + f.s.season.DateTexts[1] + " To " + f.s.season.DateTexts[5]);
    // Mill Town's runs end with its game of 10/3 (away, not played yet);
    // Harbor City has no game on the new date.
    EXPECT_EQ(f.labels(1)[13] + f.labels(1)[16] + f.labels(1)[19], "");
    EXPECT_EQ(f.labels(1)[22], "After 1 Away");
    for (int row : {13, 16, 19, 22}) EXPECT_EQ(f.cell(row, 5), "") << row;
    EXPECT_EQ(f.cell(28, 5), "vs. Mill Town");
}

// A current date without games ends the range at the last game date before
// it, here the game's own date; before every game date, at the first one.
TEST(SituationAnalysis, ARedrawOnADateWithoutGamesEndsTheRangeAtTheLastGameDate) {
    Situation f(TodaysGame{});
    ASSERT_TRUE(f.loaded);
    f.analyse();
    const SeasonDb& db = f.s.season;
    for (const auto& [date, position] : {std::pair{day(2021, 10, 6), 4}, std::pair{day(2021, 9, 1), 1}}) {
        FMS_SetCurrentDate(f.s.season, date);
        MD_Refresh(f.s);
        ASSERT_EQ(f.s.shell.CurrentView, view::SituationAnalysis);
        EXPECT_EQ(f.s.shell.subjects.ToDateIndex, position);
        EXPECT_EQ(f.header(3), "Trends From " + db.DateTexts[1] + " To " + db.DateTexts[static_cast<size_t>(position)]);
    }
}
