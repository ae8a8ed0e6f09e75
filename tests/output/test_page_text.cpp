/*
 * Checks the ways a page leaves the program as text or cells. HTML2Text serves the clipboard for
 * free pages, while grid views copy their cells, headings and rows directly. PI_HTMLToText marks
 * cells and line ends with "|", newlines and "~", and pageTableOf turns a page into rows of typed
 * cells. Most tests are tables of input and expected output, where the odd inputs pin down the
 * order of the replacements and the treatment of letter case.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "output/clipboard_text.h"
#include "output/grid_protocol.h"
#include "output/page_table.h"

using namespace zb;
using namespace zb::test;

namespace {

// The table's cells as texts, "-" for a cell that holds nothing.
std::vector<std::vector<std::string>> cellsOf(const VariantTable& t) {
    std::vector<std::vector<std::string>> rows;
    // The table counts rows and columns from 1, while the vectors returned count from 0.
    for (int32_t r = 1; r <= t.rows(); ++r) {
        rows.emplace_back();
        for (int32_t c = 1; c <= t.columns(); ++c)
            rows.back().push_back(std::holds_alternative<std::monostate>(t.at(r, c)) ? "-" : variantText(t.at(r, c)));
    }
    return rows;
}

}  // namespace

TEST(Html2Text, TagsBecomeTabsAndOneLineBreakPerRun) {
    // Closing cell tags give a tab and opening ones nothing. Neighbouring break tags such as
    // </TR><TR> share one line break, and breaks before the first text are dropped. <tr> matches
    // in lower case, but <TR > with a blank inside does not; &nbsp; matches only as written in
    // lower case. In the last case "< y</TD>" is swallowed as one tag, so no tab appears.
    const std::pair<std::string, std::string> cases[] = {
        {"<TABLE><TR><TD>A</TD><TD>B</TD></TR><TR><TD>C</TD></TR></TABLE>", "A\tB\t\r\nC\t\r\n"},
        {"x<BR><BR><P>y", "x\r\ny"},
        {"<BR><P>x", "x"},
        {"a</TD><tr>b", "a\t\r\nb"},
        {"a</TD><TR >b", "a\tb"},
        {"<TR BGCOLOR=red>a</TH>", "a\t"},
        {"a&nbsp;b&NBSP;c", "a b&NBSP;c"},
        {"line\r\nkept &amp; as is", "line\r\nkept &amp; as is"},
        // A "<" with no ">" after it ends the scan; the rest stays as written.
        {"a<TD>b < c", "ab < c"},
        {"x</TD>y<", "x\ty<"},
        {"<", "<"},
        {"x < y</TD>&nbsp;", "x  "},  // the lone "<" reaches the next ">"
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(HTML2Text(html), text) << html;
}

TEST(Clipboard, FreePagesAreConvertedAndGridViewsGiveTheirCellsHeadingsAndRows) {
    ShellFixture f;
    Session& s = f.session;
    std::vector<std::string> copied;
    // The clipboard is replaced by a list, so the test sees both what was copied and how often.
    s.output.windows.setClipboard = [&](const std::string& t) { copied.push_back(t); };

    PI_InitGrid(s, 3, 2, 0, true);
    PI_SetGridColumn(s, 1, "Team", 0, 10);
    PI_SetGridColumn(s, 2, "Pts", 0, 4);
    for (int16_t r = 1; r <= 3; ++r) {
        PI_SetCell(s, r, 1, s.season.TeamTable[static_cast<size_t>(r)].Place);
        PI_SetCell(s, r, 2, std::to_string(10 * r));
    }
    // Begins a page with no cells, so the copied text starts straight with the grid headings.
    PI_BeginHTML(s.output, 0, 0);
    s.shell.CurrentView = 12;
    CopyClipboard(s);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], "Team\tPts\r\nArden\t10\r\nBexley\t20\r\nCorran\t30\r\n");

    // The situation analysis copies the first three rows of its cell table.
    PI_BeginHTML(s.output, 4, 2);
    for (int16_t r = 1; r <= 4; ++r) PI_HTMLCell(s.output, Html::text("r" + std::to_string(r)), 1, 2, 0, r, 1);
    s.shell.CurrentView = view::SituationAnalysis;
    // Each cell of the page table ends in a tab, the empty second column too, so a row such as
    // "r1\t\t\r\n" is 6 characters. Three rows make 18, and the remaining two, "Te", begin the
    // grid heading "Team"; the fourth row is left out.
    EXPECT_EQ(clipboardText(s)->substr(0, 20), "r1\t\t\r\nr2\t\t\r\nr3\t\t\r\nTe");

    s.output.page.buffer.replace("<P>Sides</P><TABLE><TR><TD>x</TD></TR></TABLE>");
    s.shell.CurrentView = view::PredictSides;
    EXPECT_EQ(clipboardText(s), "Sides\r\nx\t\r\n");

    // Neither view has text to give. The copy must leave the clipboard as it is rather than empty
    // it, so the count stays at the one copy made above.
    for (ViewId v : {view::None, view::WebPage}) {
        s.shell.CurrentView = v;
        CopyClipboard(s);
    }
    EXPECT_EQ(copied.size(), 1u);
}

TEST(HtmlToText, TheConversionsRunInTheirOrderWithLetterCaseAsWritten) {
    // <TABLE> and <TR> each give a newline and <TD> a "|", but only in capitals: the lower-case
    // table is stripped to "low". Entities match in either case. "&AMP;lt;" ends as "&lt;" because
    // ampersands are decoded after the angle brackets, so nothing is decoded twice. In "<TD <BR>"
    // the line break is replaced first, which takes away the ">" that the cell tag needed.
    const std::pair<std::string, std::string> cases[] = {
        {"<H1>Standings</H1>", "Standings~"},
        {"a<BR>b</BR c>", "a~b~"},
        {"<TABLE><TR><TD>a<TD ALIGN=right>b</TABLE>", "\n\n|a|b\n"},
        {"<P CLASS=x>p</P>", "\np\n"},
        {"<table><tr><td>low</td></tr></table>", "low"},
        {"x\ny &NbSp;z", "xy  z"},
        {"&LT;b&gt; &AMP;lt;", "<b> &lt;"},
        {"<!-- comment -->text", "text"},
        // Each pattern runs over the result of the one before.
        {"<TD <BR>", "<TD ~"},
        {"a <b", "a <b"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(PI_HTMLToText(html), text) << html;
}

TEST(HtmlToTable, PageLinesBecomeRowsAndTableCellsCells) {
    struct Case {
        const char* what;
        std::string page;
        std::vector<std::vector<std::string>> rows;
    };
    // Text gets a leading apostrophe, while values that read as numbers, such as "10" and " 2", do
    // not. A row of empty cells closes each result. A table of n cells makes n + 1 columns, so
    // three cells give four, but lines without a table give just one. A <BR> inside a cell stays
    // there as a newline; outside it starts a new row.
    const Case cases[] = {
        {"a heading and a table",
         "<!-- view state -->\r\n<HTML><BODY><H1>Standings</H1><TABLE><TR><TD>Team<TD>W<TD>L"
         "<TR><TD>Buffalo<TD>10<TD>6</TABLE>\r\n",
         {{"'Standings", "-", "-", "-"}, {"'Team", "'W", "'L", "-"}, {"'Buffalo", "10", "6", "-"}, {"-", "-", "-", "-"}}},
        {"line breaks inside and outside a table",
         "<TABLE><TR><TD>a<BR>b<TD> 2 </TABLE>x<BR>y",
         {{"'a\nb", " 2", "-"}, {"'x", "-", "-"}, {"'y", "-", "-"}, {"-", "-", "-"}}},
        {"blank lines leave one row, empty lines none",
         "<P>   <P>   <P>z<P><P><P>w",
         {{"'"}, {"'z"}, {"'w"}, {"-"}}},
        {"an empty line after a table still counts",
         "<TABLE><TR><TD>1</TABLE><P> <P>end",
         {{"1", "-"}, {"'", "-"}, {"'end", "-"}, {"-", "-"}}},
        {"nothing", "", {{"-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cellsOf(pageTableOf(c.page)), c.rows);
    }
}
