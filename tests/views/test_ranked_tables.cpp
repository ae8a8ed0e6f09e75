// The ranked league tables on the league of views_fixture.h after two
// weeks, worked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "output/page_files.h"
#include "shell/view_dispatch.h"
#include "views/ranked_tables.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Row = std::vector<std::string>;

// Draws one ranked table at a time and reads back the grid and the title page. The statistics
// views have to be registered before the first draw, and vs must stay declared before s.
struct RankedTables : ::testing::Test {
    ViewsSession vs;
    Session& s = vs.s;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        registerStatisticsViews(s);
    }
    void draw(ViewId v) {
        MD_Switch(s, v);
        // A fatal failure in this helper leaves only the helper, so the test goes on to its own
        // comparisons even when the view could not be drawn.
        ASSERT_TRUE(drawView(s, v));
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> c;
        for (const GridColumn& col : s.output.grid.columns) c.push_back(col.Caption);
        return c;
    }
    std::vector<Row> rows() const {
        const GridData& g = s.output.grid.data;
        std::vector<Row> r;
        // Grid cells count from 1 and the returned rows from 0, so the rank is at [0] and the team
        // at [1].
        for (int32_t i = 1; i <= g.rows(); ++i) {
            Row row;
            for (int32_t c = 1; c <= g.columns(); ++c) row.push_back(g.at(i, c));
            r.push_back(row);
        }
        return r;
    }
    // The rows by team name, without the rank, for views whose ties leave
    // the order to the sort.
    std::map<std::string, Row> byTeam() const {
        std::map<std::string, Row> m;
        for (Row r : rows()) {
            // The name has to be taken before the erase, which removes the rank and the name
            // together. The loop works on a copy of each row, so the grid is not affected.
            std::string team = r[1];
            r.erase(r.begin(), r.begin() + 2);
            m[team] = r;
        }
        return m;
    }
    std::string titlePage() const { return readText(s.shell.BrowseTarget); }
};

}  // namespace

// Views 13 and 12 rank in opposite directions: the fewest points allowed come first, but the most
// points scored. A&M allowed 13 at home and 7 away, a mean of 10.00, and scored 35 and 28, a mean
// of 31.50.
TEST_F(RankedTables, PointsTablesRankByTheAverageWithSideAverages) {
    draw(13);
    EXPECT_EQ(captions(), (Row{"Rank", "Team", "Avg Points Allowed", "Avg At Home", "Avg Away", "Record"}));
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "A&M Aggies", "10.00", "13.00", "7.00", "2-0-0"},
                                        {"2", "O'Dell Owls", "12.00", "10.00", "14.00", "2-0-0"},
                                        {"3", "<Bexley> Bees", "24.00", "28.00", "20.00", "0-2-0"},
                                        {"4", "Ridge > Vale Rams", "28.00", "21.00", "35.00", "0-2-0"}}));
    // The title band; the page escapes what the grid shows as written.
    EXPECT_NE(titlePage().find("<CENTER><B><FONT FACE=\"Arial\" SIZE=\"3\">Points Allowed</FONT></B></CENTER>"),
              std::string::npos);

    draw(12);
    // This caption has a small "at", unlike the one in view 13.
    EXPECT_EQ(captions()[3], "Avg at Home");
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "A&M Aggies", "31.50", "35.00", "28.00", "2-0-0"},
                                        {"2", "O'Dell Owls", "20.50", "20.00", "21.00", "2-0-0"},
                                        {"3", "Ridge > Vale Rams", "13.50", "14.00", "13.00", "0-2-0"},
                                        {"4", "<Bexley> Bees", "8.50", "7.00", "10.00", "0-2-0"}}));
    // Entry 0 belongs to no column, so six columns need seven entries. The team names have kind 3,
    // the records kind 5 and the plain numbers, rank included, kind 2.
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 2, 2, 2, 5}));
}

TEST_F(RankedTables, MarginsSpreadsAndTotals) {
    draw(24);
    // Each margin is points scored less points allowed: for A&M 31.50 - 10.00 = 21.50 overall and
    // 35 - 13 = 22.00 at home. Ridge > Vale gets 13.50 - 28.00 = -14.50.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "A&M Aggies", "21.50", "22.00", "21.00"},
                                        {"2", "O'Dell Owls", "8.50", "10.00", "7.00"},
                                        {"3", "Ridge > Vale Rams", "-14.50", "-7.00", "-22.00"},
                                        {"4", "<Bexley> Bees", "-15.50", "-21.00", "-10.00"}}));
    // Most favoured first; the game without a line counts nowhere.
    draw(42);
    EXPECT_EQ(captions(), (Row{"Rank", "Team", "Avg Pt Spread", "Home", "Away"}));
    // A negative spread means favoured, so the lowest value ranks first. O'Dell has a line only at
    // home: its average stays at -3.500 and is not halved by the away side, which prints as zero.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "A&M Aggies", "-8.500", "-10.000", "-7.000"},
                                        {"2", "O'Dell Owls", "-3.500", "-3.500", "+0.000"},
                                        {"3", "<Bexley> Bees", "+5.250", "+7.000", "+3.500"},
                                        {"4", "Ridge > Vale Rams", "+10.000", "+0.000", "+10.000"}}));
    draw(43);
    // The highest average total ranks first. Ridge > Vale has no home total, so that side prints
    // 0.00 while the overall 45.50 comes from the away game alone.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "Ridge > Vale Rams", "45.50", "0.00", "45.50"},
                                        {"2", "A&M Aggies", "42.75", "45.50", "40.00"},
                                        {"3", "<Bexley> Bees", "35.50", "40.00", "31.00"},
                                        {"4", "O'Dell Owls", "31.00", "31.00", "0.00"}}));
}

TEST_F(RankedTables, RecordsCountHomeAndAwayFromTheScores) {
    draw(10);
    // Rank and team, then five pairs of a record and its winning fraction.
    EXPECT_EQ(captions().size(), 12u);
    EXPECT_EQ(
        byTeam(),
        (std::map<std::string, Row>{
            {"A&M Aggies", {"2-0-0", "1.000", "1-0-0", "1.000", "1-0-0", "1.000", "2-0-0", "1.000", "1-1-0", "0.500"}},
            {"O'Dell Owls", {"2-0-0", "1.000", "1-0-0", "1.000", "1-0-0", "1.000", "1-0-0", "1.000", "0-1-0", "0.000"}},
            {"<Bexley> Bees",
             {"0-2-0", "0.000", "0-1-0", "0.000", "0-1-0", "0.000", "0-2-0", "0.000", "0-2-0", "0.000"}},
            {"Ridge > Vale Rams",
             {"0-2-0", "0.000", "0-1-0", "0.000", "0-1-0", "0.000", "0-1-0", "0.000", "1-0-0", "1.000"}},
        }));
    // Equal keys still get ranks 1 to 4, the unbeaten teams first.
    const std::vector<Row> r = rows();
    // Tied teams do not share a rank. The four ranks are joined into one string, so a repeated or
    // skipped number would show.
    EXPECT_EQ(r[0][0] + r[1][0] + r[2][0] + r[3][0], "1234");
    EXPECT_EQ(r[0][2] + r[1][2], "2-0-02-0-0");
}

TEST_F(RankedTables, PowerAndScheduleFromTheCurrentFormula) {
    // Points weight 50, multiplier 4, four teams: (ranks score x 50 / 200
    // - 2.5) x 4: A&M -2, O'Dell -4, <Bexley> and Ridge > Vale -7.
    draw(9);
    // A&M is first in both points tables and scores 4 + 4 = 8: 8 x 50 / 200 = 2, less 2.5 and
    // times 4 gives -2. O'Dell scores 6 and gets -4. The other two each take one third and one
    // fourth place, score 3 and tie at -7.
    EXPECT_EQ(byTeam(), (std::map<std::string, Row>{{"A&M Aggies", {"-  2.000", "2-0-0"}},
                                                    {"O'Dell Owls", {"-  4.000", "2-0-0"}},
                                                    {"<Bexley> Bees", {"-  7.000", "0-2-0"}},
                                                    {"Ridge > Vale Rams", {"-  7.000", "0-2-0"}}}));
    // byTeam drops the order of the rows, so the leader is checked separately.
    EXPECT_EQ(rows()[0][1], "A&M Aggies");
    // The band above the grid stays blank; the title is kept in its cell.
    EXPECT_EQ(titlePage().find("Power Ratings"), std::string::npos);
    EXPECT_EQ(s.output.page.cell(1, 1).CellText, "Power Ratings");

    // Opponents' mean power.
    draw(11);
    // Bexley met A&M at -2 and O'Dell at -4, which makes -3. Both unbeaten teams met only teams
    // rated -7.
    EXPECT_EQ(byTeam(), (std::map<std::string, Row>{{"A&M Aggies", {"-  7.000", "2-0-0"}},
                                                    {"O'Dell Owls", {"-  7.000", "2-0-0"}},
                                                    {"<Bexley> Bees", {"-  3.000", "0-2-0"}},
                                                    {"Ridge > Vale Rams", {"-  3.000", "0-2-0"}}}));
    EXPECT_NE(titlePage().find(">Schedule Difficulty<"), std::string::npos);
}

TEST_F(RankedTables, TurnoversRankTheBestNetPerGameFirstAndSortAsNumbers) {
    draw(23);
    // The net is the second count less the first, and the last column divides it by two games:
    // Bexley has 1 - 3 = -2, or -1.000 a game. A net of zero ranks above the negative ones.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "A&M Aggies", "2", "7", "5", "2.500"},
                                        {"2", "O'Dell Owls", "0", "0", "0", "0.000"},
                                        {"3", "<Bexley> Bees", "3", "1", "-2", "-1.000"},
                                        {"4", "Ridge > Vale Rams", "4", "1", "-3", "-1.500"}}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 2, 2, 2, 2}));
}

TEST(RankedTablesIdle, ATeamWithoutGamesShowsZerosAndRanksByZero) {
    ViewsSession vs(true);
    Session& s = vs.s;
    ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
    registerStatisticsViews(s);
    // The idle team is ranked by a plain zero. That is the lowest figure for points allowed, so it
    // comes first there, while among the spreads zero falls between -3.500 and +5.250, which is
    // third.
    const std::pair<ViewId, Row> cases[] = {
        {13, {"1", "Aardvark Diggers", "0.00", "0.00", "0.00", "0-0-0"}},
        {42, {"3", "Aardvark Diggers", "+0.000", "+0.000", "+0.000"}},
    };
    for (const auto& [v, expected] : cases) {
        MD_Switch(s, v);
        drawView(s, v);
        const GridData& g = s.output.grid.data;
        ASSERT_EQ(g.rows(), 5) << v;
        bool found = false;
        // The row is searched for by name, because its place differs between the two views.
        for (int32_t r = 1; r <= g.rows(); ++r) {
            if (g.at(r, 2) != "Aardvark Diggers") continue;
            Row row;
            for (int32_t c = 1; c <= g.columns(); ++c) row.push_back(g.at(r, c));
            EXPECT_EQ(row, expected) << v;
            found = true;
        }
        // Without this check a missing team would pass unnoticed, as the loop would have compared
        // nothing.
        EXPECT_TRUE(found) << v;
    }
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
}
