/*
 * Exports the view on screen with PI_ExportView and checks that the rows of its HTML page come
 * first and its grid, if it has one, below them. ViewFixture builds a grid view and sets the
 * driver to answer with a CSV path; the tests then change the target, the view or the page address
 * and export. The same cells are checked in both formats, since CSV marks text with an apostrophe
 * and a workbook does not show it.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "output/export_driver.h"
#include "output/export_view.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "output/xlsx_reading.h"
#include "season/file_io.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

// A grid view: a title page above a grid of teams, lines and records.
void linesView(Session& s) {
    MD_Switch(s, 12);
    PI_HideView(s);
    // This comes before the columns and cells because it empties the table and sizes it for two
    // rows and three columns.
    PI_InitGrid(s, 2, 3, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, "Points Scored", 3, 1, 0, 1, 1);
    PI_SetGridColumn(s, 1, "Team", 0, 10);
    PI_SetGridColumn(s, 2, "Line", 0, 6);
    PI_SetGridColumn(s, 3, "W-L-T", 0, 6);
    const char* cells[2][3] = {{"Arden", " -3.5", "10-6-0"}, {"Bexley", "", "9-7-0"}};
    for (int16_t r = 1; r <= 2; ++r)
        for (int16_t c = 1; c <= 3; ++c) PI_SetCell(s, r, c, cells[r - 1][c - 1]);
    PI_ShowView(s);
}

// A full-page view: a heading and a table of two rows.
void standingsView(Session& s) {
    MD_Switch(s, view::Standings);
    PI_HideView(s);
    PI_BeginHTML(s.output, 1, 1);
    s.output.page.buffer.append(
        "<H2>Standings</H2><TABLE><TR><TD>Team<TD>W<TD>L<TR><TD>Buffalo &amp; Co<TD>10<TD>6</TABLE>");
    PI_ShowView(s);
}

// A grid view on screen and the driver set to answer with a CSV file.
struct ViewFixture : ShellFixture {
    ViewFixture() : driver(session, base.drive), path(session.season.DataDir + "view.csv") {
        driver.toCsv(path);
        linesView(session);
    }
    ExportDriver driver;
    std::string path;
};

// The page yields two rows, its title and an empty one, which is why the grid's captions stand in
// row 3 of the workbook.
const char kPageRows[] = "\"'Points Scored\"\r\n\"\"\r\n";
// Captions are written bare, but a text cell gets an apostrophe, even when it is empty. A number
// goes without one and loses its blanks: " -3.5" becomes "-3.5".
const char kGridRows[] =
    "\"Team\",\"Line\",\"W-L-T\"\r\n"
    "\"'Arden\",\"-3.5\",\"'10-6-0\"\r\n"
    "\"'Bexley\",\"'\",\"'9-7-0\"\r\n";

}  // namespace

TEST(ViewExport, AGridViewWritesItsPageRowsThenItsGridAndAFullPageOnlyItsPage) {
    ViewFixture f;
    Session& s = f.session;
    const std::string& path = f.path;
    PI_ExportView(s);
    EXPECT_EQ(readText(path), std::string(kPageRows) + kGridRows);
    EXPECT_EQ(f.ui.boxTexts().back(), "Current View has been exported to " + path);
    EXPECT_EQ(s.output.exportRequest.ExportFromDate, -1);
    EXPECT_FALSE(s.output.exportRequest.ExportDateRangeAllowed);

    f.ui.answers = {platform::mb::Yes};  // replace the file
    standingsView(s);
    PI_ExportView(s);
    // Every row is filled up to four fields, and the entity in the team's name is turned back into
    // a plain ampersand. No grid rows follow, because this view consists of the page alone.
    EXPECT_EQ(readText(path),
              "\"'Standings\",\"\",\"\",\"\"\r\n"
              "\"'Team\",\"'W\",\"'L\",\"\"\r\n"
              "\"'Buffalo & Co\",\"10\",\"6\",\"\"\r\n"
              "\"\",\"\",\"\",\"\"\r\n");
}

TEST(ViewExport, TheWorkbookHoldsThePageAndTheGridBelowItsEmptyRow) {
    ViewFixture f;
    ExportDriver& d = f.driver;
    d.toWorkbook();
    PI_ExportView(f.session);
    ASSERT_EQ(d.shown.size(), 1u);
    const Workbook w = readWorkbook(d.shown[0]);
    EXPECT_EQ(w.cells.at("A1"), "Points Scored");
    EXPECT_FALSE(w.cells.count("A2"));
    EXPECT_EQ(w.cells.at("A3"), "Team");
    EXPECT_EQ(w.cells.at("C3"), "W-L-T");
    EXPECT_EQ(w.cells.at("B4"), "-3.5");
    EXPECT_TRUE(w.numeric.at("B4"));
    // A record such as 10-6-0 must reach the sheet as text, while the line in the cell beside it
    // is a number.
    EXPECT_EQ(w.cells.at("C4"), "10-6-0");
    EXPECT_FALSE(w.numeric.at("C4"));
    EXPECT_EQ(f.ui.boxTexts().back(), "Current View has been exported to Excel!");
}

TEST(ViewExport, ThePageIsReadBeforeTheDialogAndAPageThatCannotBeReadStopsTheExport) {
    ViewFixture f;
    Session& s = f.session;
    ExportDriver& d = f.driver;
    d.file.reset();  // the save dialog is cancelled
    PI_ExportView(s);
    // The page's two rows are in the table although nothing was saved, so they were read before
    // the dialog was answered.
    EXPECT_EQ(s.output.ExportPageTable.rows(), 2);
    EXPECT_FALSE(existsNoCase(f.path));
    EXPECT_EQ(f.ui.boxTexts().back(), "Export data cancelled");

    // A web address, or a file that is not one of the program's pages.
    for (const std::string& target : {std::string("https://www.zembra.example/"), s.season.DataDir + "zembra.ini"}) {
        s.shell.BrowseTarget = target;
        // The count must not move: the page is refused before any dialog opens. The driver still
        // answers with a cancel, so an export that got that far would end with the cancel message
        // instead.
        const int dialogs = d.dialogs;
        PI_ExportView(s);
        EXPECT_EQ(d.dialogs, dialogs);
        EXPECT_EQ(f.ui.boxTexts().back().rfind("Export failed\r\n", 0), 0u);
    }
}
