/*
 * Tests how grid rows remember what they were drawn for, and how a click on a row uses that. The
 * trend tests click through TrendGrid, which expands and collapses the Team History rows in place.
 * The detail tests fill the grid by hand, open rows through DetailFixture and look at the windows
 * it recorded in opened. The link between the two is the subject, a kind and a number stored
 * beside the cells of a row, which has to follow the row through inserts, deletes, swaps and
 * sorts.
 */
#include <gtest/gtest.h>

#include "fixtures/detail_fixture.h"
#include "output/grid_events.h"
#include "output/grid_protocol.h"
#include "output/grid_sort.h"

using namespace zb;
using namespace zb::test;

namespace {

// The Team History grid: nine collapsed trend rows, situations 1..9, with
// the pro football point ranges (seven, then "No Lines", then "All Lines").
struct TrendGrid : ShellFixture {
    // PI_InitGrid comes first because the loop below writes into the nine rows it makes. Data rows
    // and columns count from 1.
    TrendGrid() {
        Session& s = session;
        s.shell.CurrentView = view::TeamHistory;
        PI_InitGrid(s, 9, kTrendGridColumns, 0, true);
        for (int16_t k = 1; k <= 9; ++k) {
            GridData& g = s.output.grid.data;
            g.at(k, 1) = "+";
            g.at(k, 2) = "Situation " + std::to_string(k);
            g.at(k, 3) = "All Lines";
            // A trend is packed as range * 256 + situation, once as text in column 10 and once as
            // the row's subject. Range 8 is "All Lines", so situation 2 gives 8 * 256 + 2 = 2050.
            g.at(k, 10) = std::to_string(8 * 256 + k);
            g.setSubject(k, RowSubjectKind::Trend, 8 * 256 + k);
        }
        s.output.TrendRowsShown = true;
        TrendRowSource& src = s.output.trendRows;
        src.PointRangeNames = {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "No Lines", "All Lines"};
        auto cell = [](const char* what) {
            return [what](int16_t situation, int16_t range, int16_t result) {
                return std::string(what) + std::to_string(situation) + "/" + std::to_string(range) + "/" +
                       std::to_string(result);
            };
        };
        src.cellRecord = cell("rec");
        src.cellPct = cell("pct");
    }
    // The click is passed through the grid's current cell, which must be set before the toggle
    // reads it. The current column counts from 0 here, so the default is the "+" or "-" cell that
    // the data holds in column 1.
    void click(int32_t row, int16_t column = 0) {
        session.output.grid.CurrentRow = row;
        session.output.grid.CurrentColumn = column;
        PI_ToggleTrendRow(session);
    }
    const std::string& at(int32_t r, int32_t c) const { return session.output.grid.data.at(r, c); }
    int32_t rows() const { return session.output.grid.data.rows(); }
};

}  // namespace

// One expanded row adds eight rows, ranges 0 to 7; range 8 is the clicked row itself. Nine rows
// therefore become 17, and the details of row 2 stand in rows 3 to 10.
TEST(TrendRows, ExpandingPutsTheRangesInOrderUnderTheRowAndCollapsingTakesExactlyThoseAway) {
    TrendGrid f;
    f.click(2);
    ASSERT_EQ(f.rows(), 17);
    EXPECT_EQ(f.at(2, 1), "-");
    for (int16_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Row 3 holds range 0 and row 10 range 7. The result number follows the column pair:
        // columns 4 and 5 show result 4, columns 6 and 7 result 7, columns 8 and 9 result 1.
        const int32_t r = 3 + k;
        const std::string key = "2/" + std::to_string(k) + "/";
        EXPECT_EQ(f.at(r, 1), "");
        EXPECT_EQ(f.at(r, 2), "");
        EXPECT_EQ(f.at(r, 3), f.session.output.trendRows.PointRangeNames[static_cast<size_t>(k)]);
        EXPECT_EQ(f.at(r, 4), "rec" + key + "4");
        EXPECT_EQ(f.at(r, 5), "pct" + key + "4");
        EXPECT_EQ(f.at(r, 6), "rec" + key + "7");
        EXPECT_EQ(f.at(r, 7), "pct" + key + "7");
        EXPECT_EQ(f.at(r, 8), "rec" + key + "1");
        EXPECT_EQ(f.at(r, 9), "pct" + key + "1");
        EXPECT_EQ(f.at(r, 10), std::to_string(k * 256 + 2));
        EXPECT_EQ(f.session.output.grid.data.subject(r, RowSubjectKind::Trend), k * 256 + 2);
    }
    // Situation 3 stood in row 3 and has moved down by the eight inserted rows.
    EXPECT_EQ(f.at(11, 2), "Situation 3");

    f.click(11);  // situation 3 too
    ASSERT_EQ(f.rows(), 25);
    // Situation 2 closes above an open neighbour, so the removal must stop after its own eight
    // rows. Situation 3 returns to row 3 with its details in rows 4 to 11, which puts situation 4
    // in row 12, subjects included.
    f.click(2);  // situation 2 closes; situation 3 stays open
    ASSERT_EQ(f.rows(), 17);
    EXPECT_EQ(f.at(2, 1), "+");
    EXPECT_EQ(f.at(3, 2), "Situation 3");
    EXPECT_EQ(f.at(3, 1), "-");
    EXPECT_EQ(f.at(4, 10), std::to_string(0 * 256 + 3));
    EXPECT_EQ(f.session.output.grid.data.subject(3, RowSubjectKind::Trend), 8 * 256 + 3);
    EXPECT_EQ(f.session.output.grid.data.subject(4, RowSubjectKind::Trend), 0 * 256 + 3);
    EXPECT_EQ(f.at(12, 2), "Situation 4");
    EXPECT_EQ(f.session.output.grid.data.subject(12, RowSubjectKind::Trend), 8 * 256 + 4);
    EXPECT_EQ(f.session.output.grid.CurrentRow, 2);
}

TEST(TrendRows, OnlyTheFirstCellOfATrendRowInTheTeamHistoryChangesAnything) {
    TrendGrid f;
    f.click(1);
    // A full copy taken while situation 1 is open, so rows 2 to 9 are details and row 4 is one of
    // them.
    const GridData before = f.session.output.grid.data;
    // The window counts its grid reads, and the column fitting shows as one more read. That tells
    // a click that was handled without changing a cell from one that was ignored.
    int reads = f.window.gridReads;
    f.click(4);  // a detail row's first cell: the columns are fitted again, nothing else
    EXPECT_EQ(f.session.output.grid.data.rows(), before.rows());
    for (int32_t r = 1; r <= before.rows(); ++r)
        for (int32_t c = 1; c <= before.columns(); ++c) EXPECT_EQ(f.at(r, c), before.at(r, c));
    EXPECT_EQ(f.window.gridReads, reads + 1);

    // Three clicks that must be ignored, with one condition broken at a time. The view is put back
    // before TrendRowsShown is cleared, so that the last click fails on the flag alone.
    reads = f.window.gridReads;
    f.click(1, 1);  // another column
    f.session.shell.CurrentView = 9;
    f.click(1);  // another view
    f.session.shell.CurrentView = view::TeamHistory;
    f.session.output.TrendRowsShown = false;
    f.click(1);  // a grid without trend rows
    EXPECT_EQ(f.rows(), before.rows());
    EXPECT_EQ(f.at(1, 1), "-");
    EXPECT_EQ(f.window.gridReads, reads);
}

// A game row passes its game number on as dialogMode. Row 3 has no subject and row 4 has one of
// another kind, so neither opens a window.
TEST(RowDetail, TheTeamPageRowsOpenTheGamesTheyWereDrawnFor) {
    DetailFixture f;
    GridData& g = f.session.output.grid.data;
    g.setSubject(1, RowSubjectKind::Game, 4);
    g.setSubject(2, RowSubjectKind::Game, 1);
    g.setSubject(4, RowSubjectKind::Team, 1);  // not a game
    f.open(view::TeamPage, 1);
    f.open(view::TeamPage, 2);
    f.open(view::TeamPage, 3);  // no game
    f.open(view::TeamPage, 4);
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(f.opened[0].window, "editGame");
    EXPECT_EQ(f.opened[0].dialogMode, 4);
    EXPECT_EQ(f.opened[0].inputs.WindowCaption, "Dunmore at Arden");
    EXPECT_TRUE(f.opened[0].inputs.BoxScoreViewOnly);
    EXPECT_EQ(f.opened[1].dialogMode, 1);
    EXPECT_EQ(f.opened[1].inputs.WindowCaption, "Arden at Bexley");
}

TEST(RowDetail, APredictionRowOpensItsGameInRotationOrderUnlessTheGameHasNoLine) {
    DetailFixture f;
    SeasonDb& db = f.session.season;
    const size_t set = static_cast<size_t>(f.session.settings.Default_Lines);
    // The current date's games 3 and 4: game 4 comes first by rotation.
    GameRecord& g3 = db.GameTable[3];
    GameRecord& g4 = db.GameTable[4];
    // The rotation number in the default line set decides the row: game 4 with 101 takes row 1,
    // game 3 with 102 takes row 2, against their order in the table.
    g3.Rotation[set] = 102;
    g4.Rotation[set] = 101;
    g3.Line[set] = kNoLine;
    g3.Total[set] = 445;
    g4.Line[set] = -35;
    // A missing total is 0, while a missing line is kNoLine. Each game lacks one of the two, so
    // the sides view and the totals view refuse different rows.
    g4.Total[set] = 0;
    g4.GameCode = 3;
    // What the last grid view left in the grid says nothing about the games.
    f.session.output.grid.data.at(1, 2) = "NL";
    f.session.output.grid.data.at(2, 4) = "47.5";

    f.open(view::PredictSides, 1);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].window, "detailedPrediction");
    EXPECT_EQ(f.opened[0].inputs.DetailGameIndex, 4);
    EXPECT_EQ(f.opened[0].inputs.DetailVisitor, 4);
    EXPECT_EQ(f.opened[0].inputs.DetailHome, 1);
    // Here dialogMode is the GameCode set above, not the game number.
    EXPECT_EQ(f.opened[0].dialogMode, 3);
    EXPECT_EQ(f.predictions, (std::vector<std::array<int32_t, 3>>{{4, 1, 4}}));

    f.open(view::PredictSides, 2);   // game 3 has no line
    f.open(view::PredictSides, 3);   // the date has two games
    f.open(view::PredictTotals, 1);  // game 4 has no total
    EXPECT_EQ(f.opened.size(), 1u);
    // Game 3 is still row 2 although game 4 has no total: a game that cannot be opened keeps its
    // place in the row count.
    f.open(view::PredictTotals, 2);
    ASSERT_EQ(f.opened.size(), 2u);
    EXPECT_EQ(f.opened[1].inputs.DetailGameIndex, 3);
}

// A trailing "*" marks a record. Row 1 has marks in columns 4 and 8, which are passed on as
// results 4 and 1, while the unmarked column 6 is left out. The list is filled from index 1.
TEST(RowDetail, ATrendRowOpensItsHistoryWithTheMarkedRecords) {
    DetailFixture f;
    GridData& g = f.session.output.grid.data;
    g.at(1, 4) = "10-2 *";
    g.at(1, 6) = "7-5";
    // The mark lies beyond the twenty characters that are kept, so it has to be looked for in the
    // whole cell text, before the cut.
    g.at(1, 8) = "a record longer than twenty *";
    g.setSubject(1, RowSubjectKind::Trend, 3 * 256 + 5);
    g.at(2, 4) = "6-6";
    g.setSubject(2, RowSubjectKind::Trend, 8 * 256 + 1);
    g.at(3, 4) = "8-4 *";  // a row drawn without a trend
    f.open(view::TeamHistory, 1);
    f.open(view::TeamHistory, 2);
    f.open(view::TeamHistory, 3);
    ASSERT_EQ(f.opened.size(), 2u);
    const RowDetailInputs& first = f.opened[0].inputs;
    EXPECT_EQ(f.opened[0].dialogMode, 3 * 256 + 5);
    ASSERT_EQ(first.HistoryTrendCount, 2);
    EXPECT_EQ(first.HistoryTrends[1].ResultColumn, 4);
    // RecordText has a fixed width of twenty characters: shorter records are padded with blanks,
    // longer ones cut.
    EXPECT_EQ(first.HistoryTrends[1].RecordText, "10-2 *              ");
    EXPECT_EQ(first.HistoryTrends[2].ResultColumn, 1);
    EXPECT_EQ(first.HistoryTrends[2].RecordText, "a record longer than");
    EXPECT_TRUE(first.HistoryAddAllowed);
    // A trend without marks still opens, and the two entries of the row before must not carry
    // over.
    EXPECT_EQ(f.opened[1].inputs.HistoryTrendCount, 0);
    EXPECT_EQ(f.opened[1].dialogMode, 8 * 256 + 1);
}

// A chart needs a team and a statistic. The row supplies one and the shell's subjects the other:
// row 5 by team gives team 2 with statistic 5, row 2 by category gives team 1 with statistic 7.
TEST(RowDetail, StatisticAndPowerRowsOpenTheirChartsAndOtherViewsNothing) {
    DetailFixture f;
    Session& s = f.session;
    s.shell.subjects.TeamPosition = 2;
    s.shell.subjects.StatNumber = 7;
    GridData& g = s.output.grid.data;
    g.setSubject(5, RowSubjectKind::Stat, 5);
    g.setSubject(2, RowSubjectKind::Team, 1);
    g.setSubject(3, RowSubjectKind::Team, 9);  // no such team
    f.open(view::StatsByTeam, 5);
    f.open(view::StatsByTeam, 2);  // a team row in a one-team view
    f.open(view::StatsByCategory, 2);
    f.open(view::StatsByCategory, 3);
    f.open(view::StatsByCategory, 4);  // the league average
    f.open(view::StatsByCategory, 5);  // a statistic row in a one-statistic view
    f.open(21, 3);
    for (ViewId v : {3, 5, 9, 17, 22, 29, 35}) f.open(v, 1);
    ASSERT_EQ(f.opened.size(), 3u);
    EXPECT_EQ(f.opened[0].window, "statView");
    EXPECT_EQ(f.opened[0].inputs.ChartTeam, 2);
    EXPECT_EQ(f.opened[0].inputs.ChartStat, 5);
    EXPECT_EQ(f.opened[1].inputs.ChartTeam, 1);
    EXPECT_EQ(f.opened[1].inputs.ChartStat, 7);
    EXPECT_EQ(f.opened[2].window, "power");
    // This matches the clicked row, 3, and not the team number 9 stored as that row's subject.
    EXPECT_EQ(f.opened[2].dialogMode, 3);
    EXPECT_EQ(f.opened[2].inputs.WindowCaption, "Graph:  Power Ratings Season To Date");

    // A window that is not there yet opens nothing and changes nothing.
    s.output.detailWindows.statView = nullptr;
    // Cleared first, so that the 5 of the clicked row would be noticed if it were stored before
    // the window is checked.
    s.output.detail.ChartStat = 0;
    f.open(view::StatsByTeam, 5);
    EXPECT_EQ(s.output.detail.ChartStat, 0);
}

// Asking for a subject under the wrong kind gives nullopt, not the number. Team 7 is followed from
// row 1 to row 3 by the swap, to row 4 by the insert, and back to row 3 by the delete.
TEST(RowSubjects, TravelWithTheirRowsAndNoneIsOfAnotherKind) {
    GridData g;
    g.reset(3, 2);
    g.setSubject(1, RowSubjectKind::Team, 7);
    g.setSubject(3, RowSubjectKind::Game, 40);
    g.swapRows(1, 3);
    EXPECT_EQ(g.subject(1, RowSubjectKind::Game), 40);
    EXPECT_EQ(g.subject(3, RowSubjectKind::Team), 7);
    EXPECT_EQ(g.subject(3, RowSubjectKind::Game), std::nullopt);
    g.insertRow(2);  // a row drawn without one
    EXPECT_EQ(g.subject(2, RowSubjectKind::Team), std::nullopt);
    EXPECT_EQ(g.subject(4, RowSubjectKind::Team), 7);
    g.deleteRow(1);
    EXPECT_EQ(g.subject(3, RowSubjectKind::Team), 7);
    // Reading outside the three rows gives nullopt, but setting a subject there throws.
    EXPECT_EQ(g.subject(0, RowSubjectKind::Team), std::nullopt);
    EXPECT_EQ(g.subject(4, RowSubjectKind::Team), std::nullopt);
    EXPECT_THROW(g.setSubject(4, RowSubjectKind::Stat, 1), ZbError);
    // The size is the same as before, so this shows that a reset drops the old subjects even when
    // no row is added or removed.
    g.reset(3, 2);
    EXPECT_EQ(g.subject(3, RowSubjectKind::Team), std::nullopt);
}

// Each view that opens a row's subject, its rows sorted by a column: every
// row opens what it shows, and the row without a subject (an average, a
// blank band) nothing, wherever the sort has put it.
TEST(RowDetail, ASortedGridOpensTheSubjectOfEachRowWhereverItStands) {
    using Opened = DetailFixture::Opened;
    struct Case {
        const char* what;
        ViewId view;
        RowSubjectKind kind;
        // Picks out of a recorded window the number that should equal the row's subject, as the
        // views store it in different fields.
        int32_t (*opened)(const Opened&);
    };
    const Case cases[] = {
        {"a statistic of one team", view::StatsByTeam, RowSubjectKind::Stat,
         [](const Opened& o) { return static_cast<int32_t>(o.inputs.ChartStat); }},
        {"a team in one statistic", view::StatsByCategory, RowSubjectKind::Team,
         [](const Opened& o) { return static_cast<int32_t>(o.inputs.ChartTeam); }},
        {"a game of the team page", view::TeamPage, RowSubjectKind::Game, [](const Opened& o) { return o.dialogMode; }},
        {"a trend of the team history", view::TeamHistory, RowSubjectKind::Trend,
         [](const Opened& o) { return o.dialogMode; }},
    };
    // Column 1 is the sort key, column 2 the subject the row was drawn for
    // (teams and games of the fixture); row 5 has none.
    const std::pair<const char*, int32_t> drawn[] = {{"3", 4}, {"1", 1}, {"4", 3}, {"5", 2}, {"2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DetailFixture f;
        Session& s = f.session;
        // The by-team chart takes its team from here, since its rows supply just the statistic.
        s.shell.subjects.TeamPosition = 1;
        GridData& g = s.output.grid.data;
        for (int32_t r = 1; r <= 5; ++r) {
            const auto [key, subject] = drawn[r - 1];
            g.at(r, 1) = key;
            // Column 2 repeats the subject as text. The sort moves both, so the text later says
            // what the row should open.
            g.at(r, 2) = subject ? std::to_string(subject) : "";
            if (subject) g.setSubject(r, c.kind, subject);
        }
        setSortKinds(s.output, {sortkind::Number});
        UT_SortGridColumn(s.output, 1);
        // Makes sure that the sort moved the rows; unsorted rows would match their subjects too.
        // By key the subjects now run 1, none, 4, 3, 2.
        ASSERT_EQ(g.at(1, 1), "1");
        ASSERT_EQ(g.at(2, 2), "");
        for (int32_t r = 1; r <= 5; ++r) {
            SCOPED_TRACE(r);
            // The fixture keeps adding to this list, so it is emptied to see what this one row
            // opens.
            f.opened.clear();
            f.open(c.view, r);
            if (g.at(r, 2).empty()) {
                EXPECT_TRUE(f.opened.empty());
                continue;
            }
            ASSERT_EQ(f.opened.size(), 1u);
            EXPECT_EQ(std::to_string(c.opened(f.opened[0])), g.at(r, 2));
        }
    }
}
