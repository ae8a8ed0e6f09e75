/*
 * Checks that page cells are written to the buffer as markup and recorded in the page's table, and
 * that text from data is escaped on the way. PI_BeginHTML starts the page and sets its size, and
 * PI_HTMLCell then fills one position and appends to the buffer. Html keeps markup as given, while
 * Html::text escapes what it is handed.
 */
#include <gtest/gtest.h>

#include "output/html_page.h"
#include "output/output_state.h"
#include "season/errors.h"
#include "season/season_db.h"

using namespace zb;

TEST(HtmlPage, CellsAreRecordedAndWrittenByAlignAndBold) {
    OutputState out;
    PI_BeginHTML(out, 4, 2);
    const std::string body = "<HTML><BODY TOPMARGIN=0 LEFTMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0>";
    EXPECT_EQ(out.page.buffer.str(), body);
    PI_HTMLCell(out, "Team History", 3, 1, 0, 1, 1);
    EXPECT_EQ(out.page.buffer.str(),
              body + "<CENTER><B><FONT FACE=\"Arial\" SIZE=\"3\">Team History</FONT></B></CENTER>");

    struct Case {
        int16_t align, bold;
        const char* written;
    };
    // Alignment 3 above adds the CENTER tags; 1, 2 and 4 add nothing. A bold value of 1 gives bold
    // type in size 3, while 2 and -1 give plain type in size 2.
    const Case cases[] = {
        {1, 2, "<FONT FACE=\"Arial\" SIZE=\"2\">x</FONT>"},
        {2, -1, "<FONT FACE=\"Arial\" SIZE=\"2\">x</FONT>"},  // True is not bold
        {4, 1, "<B><FONT FACE=\"Arial\" SIZE=\"3\">x</FONT></B>"},
    };
    for (const Case& c : cases) {
        PI_BeginHTML(out, 1, 1);
        PI_HTMLCell(out, "x", c.align, c.bold, 0x800000, 1, 1);
        EXPECT_EQ(out.page.buffer.str(), body + c.written);
        EXPECT_EQ(out.page.cell(1, 1).CellAlign, c.align);
        EXPECT_EQ(out.page.cell(1, 1).CellBold, c.bold);
        EXPECT_EQ(out.page.cell(1, 1).CellValue, 0x800000);
    }
    // Positions count from 1 and this page is one by one, so 2 and 0 are both outside.
    EXPECT_THROW(PI_HTMLCell(out, "x", 1, 1, 0, 2, 1), ZbError);
    EXPECT_THROW(PI_HTMLCell(out, "x", 1, 1, 0, 1, 0), ZbError);
    // The buffer still ends with the last case's cell, so a refused cell leaves no markup behind.
    EXPECT_EQ(out.page.buffer.str(), body + "<B><FONT FACE=\"Arial\" SIZE=\"3\">x</FONT></B>");
}

TEST(HtmlPage, DataTextIsEscapedAndMarkupIsNot) {
    OutputState out;
    PI_BeginHTML(out, 1, 1);
    Html cell = Html("<A HREF=\"VUVEDA-MODE_VIEW_TEAM-2\">") + Html::text("Smith & Sons <b>\"A\"</b>") + "</A>";
    PI_HTMLCell(out, cell, 1, 2, 0, 1, 1);
    const std::string written = "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-2\">Smith &amp; Sons &lt;b&gt;&quot;A&quot;&lt;/b&gt;</A>";
    EXPECT_EQ(out.page.cell(1, 1).CellText, written);
    EXPECT_NE(out.page.buffer.str().find(written), std::string::npos);
    out.page.buffer.append(Html::text("--> <script>"));
    EXPECT_NE(out.page.buffer.str().find("--&gt; &lt;script&gt;"), std::string::npos);
    // replace drops everything written so far, the opening body tag included.
    out.page.buffer.replace(Html("<P>") + Html::number(-12));
    EXPECT_EQ(out.page.buffer.str(), "<P>-12");
}

TEST(HtmlPage, TeamLinksAreMarkupWithTheirNamesEscaped) {
    SeasonDb db;
    db.TeamCount = 2;
    // Teams count from 1, so two teams need three entries.
    db.TeamTable.resize(3);
    db.TeamTable[1].Place = "A&M";
    db.TeamTable[2].Place = "<Bexley>";
    db.Current_Year = 2021;
    db.TeamTable[1].Status.set(2021, 1);
    db.Class1Position = {0, 1, 0};
    EXPECT_EQ(teamLink(db, 1).str(), "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-1\">A&amp;M</A>");
    // Team 2 has no status for the year and no class 1 position, and comes back as escaped text
    // without a link. The prefix stands in front of the name.
    EXPECT_EQ(teamLink(db, 2, "@ ").str(), "@ &lt;Bexley&gt;");
}
