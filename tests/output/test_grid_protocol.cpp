#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "season/errors.h"

using namespace zb;
using namespace zb::test;

namespace {

// Text widths of the recording window: half an em per character, bold a
// tenth wider; the fonts are 8 points, so 80 twips a character (88 bold).
constexpr double kChar = 80;

// A small grid view: three teams with their points, set up the way every
// grid view does it.
void pointsView(Session& s) {
    PI_HideView(s);
    PI_InitGrid(s, 3, 2, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, "Points Scored", 3, 1, 0, 1, 1);
    PI_ShowDefaultPage(s);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    PI_SetGridColumn(s, 1, "Team", 0x20, 20);
    PI_SetGridColumn(s, 2, "Points Per Game", 0x21, 6);
    const char* teams[] = {"Arden", "  Bexley  ", "Corran"};
    const char* points[] = {"27.5", "3", " 110.25"};
    for (int16_t r = 1; r <= 3; ++r) {
        PI_SetCell(s, r, 1, teams[r - 1]);
        PI_SetCell(s, r, 2, points[r - 1]);
    }
    PI_ShowView(s);
}

}  // namespace

TEST(GridProtocol, InitGridEmptiesTheTableAndResetsItsSortState) {
    ShellFixture f;
    OutputState& out = f.session.output;
    out.grid.data.at(1, 1) = "old";
    out.TrendRowsShown = true;
    out.PowerChartDataValid = true;
    PI_InitGrid(f.session, 0, 3, 0, false);
    EXPECT_EQ(out.grid.data.rows(), 1);
    EXPECT_EQ(out.grid.data.columns(), 3);
    EXPECT_EQ(out.grid.data.at(1, 1), "");
    EXPECT_EQ(out.grid.columns.size(), 3u);
    EXPECT_EQ(out.grid.HeadingLines, 2);
    EXPECT_FALSE(out.grid.HighlightRow);
    EXPECT_EQ(out.GridSortOrder, (std::vector<int16_t>{-1, 1, -1, -1}));
    EXPECT_EQ(out.GridColumnKind, (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_FALSE(out.TrendRowsShown);
    EXPECT_FALSE(out.PowerChartDataValid);
    EXPECT_TRUE(f.ui.boxes.empty());
    EXPECT_EQ(f.window.gridReads, 1);
}

TEST(GridProtocol, AGridThatCannotBePreparedIsReportedAndTheViewGoesOn) {
    for (int16_t columns : {0, -2}) {
        ShellFixture f;
        PI_InitGrid(f.session, 5, columns, 0, false);
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, "Error:  Out of Memory");
        EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::OkOnly);
        EXPECT_TRUE(f.session.output.grid.columns.empty());
    }
    ShellFixture f;
    PI_InitGrid(f.session, 32000, 32000, 0, false);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "Error:  Out of Memory");
}

TEST(GridProtocol, ColumnsTakeTheGridFontsCaptionsWidthsAndAlignment) {
    ShellFixture f;
    Session& s = f.session;
    s.fonts[kScreenGridFont].Italic = -1;
    s.fonts[kScreenGridFont].Face = "Tahoma";
    PI_InitGrid(s, 2, 4, 0, false);
    PI_SetGridColumn(s, 1, "A", 0x21, 10);
    PI_SetGridColumn(s, 2, "B", 0x02, 4);
    PI_SetGridColumn(s, 3, "C", 0x03, 4);
    PI_SetGridColumn(s, 4, "D", 0x10, 4);
    const MainGrid& g = s.output.grid;
    EXPECT_EQ(g.columns[0].Width, 10 * kChar / 2);
    EXPECT_EQ(g.columns[0].Align, ColumnAlign::Center);
    EXPECT_EQ(g.columns[1].Align, ColumnAlign::Right);
    EXPECT_EQ(g.columns[2].Align, ColumnAlign::Center);
    EXPECT_EQ(g.columns[3].Align, ColumnAlign::General);
    EXPECT_EQ(g.NormalFont.Face, "Tahoma");
    EXPECT_EQ(g.NormalFont.Italic, -1);
    EXPECT_EQ(g.HeadingFont.Face, "Tahoma");
    EXPECT_EQ(g.HeadingFont.Bold, -1);
    EXPECT_EQ(g.HeadingFont.Italic, 0);

    PI_SetCell(s, 0, 2, "Points");
    EXPECT_EQ(g.columns[1].Caption, "Points");
    EXPECT_EQ(g.data.at(1, 2), "");
    PI_SetCell(s, 2, 4, "x");
    EXPECT_EQ(g.data.at(2, 4), "x");
    EXPECT_THROW(PI_SetCell(s, 3, 1, "x"), ZbError);
    EXPECT_THROW(PI_SetGridColumn(s, 5, "E", 0, 4), ZbError);
}

TEST(GridProtocol, AGridViewFillsTheTableAndFitsItsColumns) {
    ShellFixture f;
    Session& s = f.session;
    s.shell.CurrentView = 12;
    pointsView(s);
    const MainGrid& g = s.output.grid;
    ASSERT_EQ(g.data.rows(), 3);
    EXPECT_EQ(g.data.at(2, 1), "Bexley");  // trimmed by the fitting
    EXPECT_EQ(g.data.at(3, 2), "110.25");
    EXPECT_EQ(g.columns[0].Caption, "Team");
    // "Team": widest cell "Bexley"/"Corran" (6 characters) over "Team" in bold.
    EXPECT_EQ(g.columns[0].Width, 6 * kChar + 2 * kChar);
    // "Points Per Game": the heading breaks after "Points ", so "Per Game" (bold) is widest.
    EXPECT_EQ(g.columns[1].Width, 704.0 + 2 * kChar);
    EXPECT_TRUE(g.HighlightRow);
    EXPECT_EQ(f.window.navigations.front(), s.season.DataDir + "html.htm");
    // A one-row title page over the grid: two and a half lines of normal text.
    EXPECT_EQ(f.window.browserHeight, 8 * 24 * 2.5);
    EXPECT_TRUE(f.window.paneVisible);
}

TEST(GridProtocol, NarrowColumnsAreAtLeastFourDigitsWide) {
    ShellFixture f;
    Session& s = f.session;
    PI_InitGrid(s, 2, 2, 0, false);
    PI_SetGridColumn(s, 1, "W", 0, 2);
    PI_SetGridColumn(s, 2, "Over vs. Under", 0, 2);
    PI_SetCell(s, 1, 1, "1");
    PI_FitGridColumns(s);
    EXPECT_EQ(s.output.grid.columns[0].Width, 4 * kChar + 2 * kChar);
    // "Over " and "vs. Under": the wider part in bold.
    EXPECT_EQ(s.output.grid.columns[1].Width, 792.0 + 2 * kChar);
}
