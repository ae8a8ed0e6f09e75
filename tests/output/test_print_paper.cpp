/*
 * Checks where each text, rule and picture lands on paper, in twips, using a surface that records
 * every item with its position, font and page. Most tests send a grid or list through the rig's
 * print command and look up the recorded items; some build a print job directly to try a page
 * break or the scaling of a picture. Positions build on each other: the header ends at a rule at
 * 1970, and the headings, rows and further groups are counted down from there. The expected sums
 * follow that chain, so a change in an early spacing moves many later values.
 */
#include <gtest/gtest.h>

#include "formulas/formula_editor.h"
#include "output/print_formula.h"
#include "output/print_grid.h"
#include "output/print_header.h"
#include "output/print_rig.h"
#include "output/view_subjects.h"

using namespace zb;
using namespace zb::test;

namespace {

// The header font (10 points, bold) takes 110 twips a character and 240 a
// line; the grid font 100 and 240.
constexpr double kHeaderChar = 110;

// Stops at a missing text before its position is read, and names the text in the message, since
// one test calls this many times.
void expectText(const PrintRecord& r, const std::string& text, double x, double y, int page = 1) {
    const PrintedItem* item = r.find(text, page);
    ASSERT_NE(item, nullptr) << text;
    EXPECT_DOUBLE_EQ(item->x, x) << text;
    EXPECT_DOUBLE_EQ(item->y, y) << text;
}

// The pointers lead into the record's own items, so they hold only while nothing more is printed
// to it.
std::vector<const PrintedItem*> lines(const PrintRecord& r) {
    std::vector<const PrintedItem*> l;
    for (const auto& i : r.items)
        if (i.kind == PrintedItem::Line) l.push_back(&i);
    return l;
}

}  // namespace

TEST(PrintPaper, TheHeaderOnLetterPaper) {
    PrintRig f;
    f.makeGrid({"Team"}, 800, 1);
    // A grid view's page of a single title cell: the title is the header's
    // title line and nothing of the page follows it.
    const PrintRecord& r = f.printGrid(print_kind::MainGrid);
    ASSERT_TRUE(r.finished);
    const auto rules = lines(r);
    ASSERT_GE(rules.size(), 2u);
    EXPECT_EQ(std::vector<double>({rules[0]->x, rules[0]->y, rules[0]->x2, rules[0]->y2}),
              std::vector<double>({kL, kT, kR, kT}));
    expectText(r, "Zembra, Release 26.00", kL, kT + 5);
    // Right-hand texts end 100 twips before the right margin, so the start depends on the length:
    // "Page 1" has 6 characters and begins 100 + 660 before kR.
    expectText(r, "Page 1", kR - 100 - 6 * kHeaderChar, kT + 5);
    expectText(r, "Points Scored", kL, kT + 5 + 240);
    expectText(r, "Database:  All Games Season To Date", kL, kT + 5 + 480);
    expectText(r, "Formula:  MYFORM", kR - 100 - 16 * kHeaderChar, kT + 5 + 480);
    expectText(r, "For:  10/07/2021", kL, kT + 5 + 720);
    expectText(r, "Date Printed:  11-01-2021, 12:00", kR - 100 - 32 * kHeaderChar, kT + 5 + 720);
    // The fourth header line starts at kT + 725; the closing rule at 1970 is the base from which
    // the body positions below are counted.
    EXPECT_EQ(std::vector<double>({rules[1]->x, rules[1]->y, rules[1]->x2}), std::vector<double>({kL, 1970, kR}));
    EXPECT_EQ(r.count("Points Scored"), 1);
    EXPECT_EQ(r.find("Page 1")->font.Label, "Printer Header Text");
}

TEST(PrintPaper, PageCellsStandOnTheLineOfTheirRowsFirstCell) {
    PrintRig f;
    HtmlPage& page = f.session.output.page;
    PI_BeginHTML(f.session.output, 3, 5);
    PI_HTMLCell(f.session.output, "Standings", 3, 1, 0, 1, 1);
    const char* texts[] = {"a", "b", "<B>Total</B>", "d", "1 > 2"};
    for (int c = 1; c <= 5; ++c) page.cell(2, c) = HtmlCell{texts[c - 1], 4, 0, 0};
    f.makeGrid({"Team"}, 800, 1);
    const PrintRecord& r = f.printGrid(print_kind::MainGrid);

    // The title is the header's title line and the first body line too.
    const auto standings = r.all("Standings");
    ASSERT_EQ(standings.size(), 2u);
    // 9 characters at 18 points give 180 twips each, and a tenth more for bold: 1782 in all. Half
    // of that is taken off the middle of the page to centre the title.
    const double titleWidth = 9 * 18 * 10 * 1.1;  // "Printer Titles", 18 points bold
    EXPECT_DOUBLE_EQ(standings[1]->x, kL + (kR - kL) / 2 - titleWidth / 2);
    // 1970 for the header's rule plus one line of 240.
    EXPECT_DOUBLE_EQ(standings[1]->y, 2210);
    EXPECT_EQ(standings[1]->font.Label, "Printer Titles");
    // The empty cells of the title row each move down one normal line.
    const double row2 = 2210 + 240;
    expectText(r, "a", kL, row2);
    // Five cells share the width at 2148 twips each, so column c starts (c - 1) x 2148 to the
    // right of kL.
    expectText(r, "b", 1 * 2148 + kL, row2);
    // On paper each tag becomes a blank, so "<B>Total</B>" prints as " Total ", and a lone ">" is
    // dropped, so "1 > 2" prints as "1  2". The print file keeps such marks.
    expectText(r, " Total ", 5296, row2);
    expectText(r, "1  2", 4 * 2148 + kL, row2);
    EXPECT_EQ(r.find(" Total ")->font.Label, "Printer Normal Text");
}

TEST(PrintPaper, ColumnBandsReachEveryColumn) {
    struct Case {
        int first, count, per;
        std::vector<ColumnBand> bands;
    };
    // A new band begins with the last column of the one before, so each band after the first adds
    // only per - 1 new columns: 25 by 13 gives 1 to 13 and 13 to 25. A band that is exactly full
    // is followed by one more holding just its last column, as in 13 by 13, while 2 to 13 is only
    // 12 columns and needs no second band.
    const Case cases[] = {
        {1, 12, 13, {{1, 12}}},
        {1, 13, 13, {{1, 13}, {13, 13}}},
        {1, 25, 13, {{1, 13}, {13, 25}}},
        {1, 38, 13, {{1, 13}, {13, 25}, {25, 37}, {37, 38}}},
        {1, 12, 12, {{1, 12}, {12, 12}}},
        {1, 35, 12, {{1, 12}, {12, 23}, {23, 34}, {34, 35}}},
        {2, 13, 13, {{2, 13}}},  // no band of nothing after the last column
        {1, 0, 13, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnBands(c.first, c.count, c.per), c.bands) << c.count << " by " << c.per;
}

TEST(PrintPaper, ABandRepeatsThePreviousBandsLastColumn) {
    PrintRig f;
    std::vector<std::string> captions;
    for (int c = 1; c <= 13; ++c) captions.push_back("H" + std::to_string(c));
    f.makeGrid(captions, 600, 2);
    const PrintRecord& r = f.printGrid();
    EXPECT_EQ(r.count("H12"), 1);
    // Column 13 ends the first band and opens the second, so its heading and values print twice,
    // while column 12 prints once.
    EXPECT_EQ(r.count("H13"), 2);
    EXPECT_EQ(r.count("r2c13"), 2);
    // Band 1: headings under the prologue, 1.25 x 600 twips a column.
    expectText(r, "H1", kL, 2138);
    expectText(r, "H13", kL + 12 * 750, 2138);
    expectText(r, "r1c1", kL, 2738);
    // Band 2 starts under the rows of band 1 with its own rule.
    const PrintedItem* second = nullptr;
    // The search by text alone would not tell the two H13 headings apart, so the one lower than
    // the first band's heading line is picked out.
    for (const PrintedItem* i : r.all("H13"))
        if (i->y > 2138) second = i;
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->x, kL);
    // Band 1's rows start at 2738 and take two grid lines; after them come 120 and 48 twips of
    // space, the same 168 that separate the header's rule at 1970 from the headings at 2138.
    EXPECT_DOUBLE_EQ(second->y, 2738 + 2 * kGridLine + 120 + 48);
}

TEST(PrintPaper, TheFitLoopShrinksTheGridFontDownToItsFloor) {
    struct Case {
        double width;  // on screen
        int16_t printedSize;
    };
    // 8032 twips on screen print 10040 wide: exactly L to R.
    const Case cases[] = {{8032, 10}, {8032.8, 9}, {1e6, kSmallestGridFontSize}};
    for (const Case& c : cases) {
        PrintRig f;
        f.makeGrid({"Team"}, c.width, 1);
        const PrintRecord& r = f.printGrid();
        ASSERT_NE(r.find("Team"), nullptr);
        EXPECT_EQ(r.find("Team")->font.Size, c.printedSize) << c.width;
        EXPECT_EQ(r.find("r1c1")->font.Size, c.printedSize) << c.width;
        EXPECT_EQ(f.session.fonts[kPrinterGridFont].Size, 10) << "the user's size comes back";
    }
}

TEST(PrintPaper, TeamHistoryLeavesOutItsMarksAndHiddenValues) {
    PrintRig f;
    f.session.shell.CurrentView = view::TeamHistory;
    f.makeGrid({"Mark", "Team", "Key"}, 800, 2);
    // The column vector counts from 0, so this hides "Key", the third column. Its heading still
    // prints but its values do not.
    f.columns[2].Visible = false;
    const PrintRecord& r = f.printGrid(print_kind::MainGrid);
    EXPECT_EQ(r.find("Mark"), nullptr);
    EXPECT_EQ(r.find("r1c1"), nullptr);
    expectText(r, "Team", kL, 2138 + 240);  // below the page's title line
    EXPECT_NE(r.find("Key"), nullptr);
    EXPECT_EQ(r.find("r1c3"), nullptr);
    EXPECT_NE(r.find("r2c2"), nullptr);

    // Another window's grid in the same view keeps its first column.
    PrintRig g;
    g.session.shell.CurrentView = view::TeamHistory;
    g.makeGrid({"Mark", "Team"}, 800, 1);
    EXPECT_NE(g.printGrid(print_kind::EnterLines).find("r1c1"), nullptr);
}

TEST(PrintPaper, APageBreakPrintsTheHeaderAndGoesOnWithTheNextRow) {
    PrintRig f;
    f.makeGrid({"Team"}, 600, 500);
    const PrintRecord& r = f.printGrid();
    EXPECT_EQ(r.count("Team"), 1);  // headings are not repeated
    // Row 47 stands at 2738 + 46 x 240 = 13778, still above the bottom. Row 48 would come at
    // 14018, so it opens page 2 at 1970, directly under the header.
    expectText(r, "r47c1", kL, 2738 + 46 * kGridLine, 1);
    expectText(r, "Page 2", kR - 100 - 6 * kHeaderChar, kT + 5, 2);
    expectText(r, "r48c1", kL, 1970, 2);
    // "Page 10" has one character more than "Page 2" and so starts 110 twips further left.
    expectText(r, "Page 10", kR - 100 - 7 * kHeaderChar, kT + 5, 10);
    for (const auto& i : r.items) EXPECT_LT(i.y, kB) << i.text;
    EXPECT_EQ(f.session.output.print.PageNumber, r.pages);
}

TEST(PrintPaper, ANewPageStartsWhenYReachesTheBottom) {
    PrintRig f;
    PrintRecord record;
    // 12240 x 15840 twips is letter paper, 8.5 x 11 inches at 1440 twips an inch.
    RecordingSurface paper(record, 12240, 15840, 1, false);
    PrintSource source;
    f.session.output.print = PrintState{print_kind::StatGrid, 0, 1};
    PrintJob job(f.session, &paper, PageLimits{1000, 1000, 11040, 13840}, source);
    // One twip above the bottom, y comes back unchanged and no page is added. At the bottom itself
    // a new page starts, and the caller must go on from the returned 1970 and not from its old y.
    EXPECT_DOUBLE_EQ(PI_NewPageIfFull(job, kB - 1), kB - 1);
    EXPECT_EQ(record.pages, 1);
    EXPECT_DOUBLE_EQ(PI_NewPageIfFull(job, kB), 1970);
    EXPECT_EQ(record.pages, 2);
    EXPECT_EQ(f.session.output.print.PageNumber, 2);
    ASSERT_NE(record.find("Page 2", 2), nullptr);
}

TEST(PrintPaper, HeadingsSplitAtTheirFirstBlank) {
    struct Case {
        std::string heading, first, second;
    };
    // The first run of blanks is used up by the split, so "Pt   Range" leaves no blanks in front
    // of "Range". Later blanks stay, as in "Per Game".
    const Case cases[] = {
        {"Pts\rPer Game", "Pts", "Per Game"},
        {"Team", "Team", ""},
        {"A\rB\rC", "A", "B\rC"},  // only the first carriage return becomes a blank
        {"Pt   Range", "Pt", "Range"},
    };
    for (const Case& c : cases) {
        HeadingLines h = splitHeading(c.heading);
        EXPECT_EQ(h.first, c.first) << c.heading;
        EXPECT_EQ(h.second, c.second) << c.heading;
    }
}

TEST(PrintPaper, APictureIsScaledTheSameBothWays) {
    struct Case {
        int32_t w, h;
        double printedW, printedH;
    };
    // The room is 2000 x 1000 printer dots.
    const Case cases[] = {{400, 300, 1333, 1000}, {400, 100, 2000, 500}, {100, 400, 250, 1000}};
    // The smaller of the two ratios decides. For 400 x 300 they are 2000 / 400 = 5 and 1000 / 300
    // = 3.33, so the height fills the room and the width is 1333, a whole number of dots.
    for (const Case& c : cases) {
        PrintRig f;
        PrintRecord record;
        RecordingSurface paper(record, 12240, 15840, 2, false);
        PrintSource source;
        // With 2 twips a dot and the job placed at 200, 400, these limits leave (4200 - 200) / 2 =
        // 2000 dots across and (2400 - 400) / 2 = 1000 down.
        PrintJob job(f.session, &paper, PageLimits{200, 0, 4200, 2400}, source);
        job.x = 200;
        job.y = 400;
        PrintPicture picture{c.w, c.h, std::vector<uint32_t>(static_cast<size_t>(c.w * c.h))};
        PI_PrintPicture(job, picture);
        ASSERT_EQ(record.items.size(), 1u);
        const PrintedItem& p = record.items[0];
        // A picture item holds its width and height in x2 and y2, not its far corner. Doubling
        // turns the expected dots back into twips.
        EXPECT_EQ(std::vector<double>({p.x, p.y, p.x2, p.y2}),
                  std::vector<double>({200, 400, 2 * c.printedW, 2 * c.printedH}))
            << c.w << "x" << c.h;
    }
}

TEST(PrintPaper, TheTrendWatchListPrintsEachGroupWithRows) {
    PrintRig f;
    PrintList list;
    list.Headings = {"Trend", "Pt Range", "W-L"};
    list.Groups = {{"Home Favorites", {{"Home fav after loss", "3-7", "12-3"}}},
                   {"Nothing Here", {}},
                   {"Road Dogs", {{"Road dog", "1-3", "9-2"}, {"Road dog rested", "", "7-1"}}}};
    PrintSource source;
    source.list = &list;
    const PrintRecord& r = f.print(print_kind::TrendWatch, source);
    EXPECT_NE(r.find("MyTrends Report"), nullptr);
    EXPECT_EQ(r.find("Nothing Here"), nullptr);
    EXPECT_EQ(r.count("Pt Range"), 2);  // whole, once per group
    // The widest text with two blanks: "Home fav after loss  " is 21 characters.
    const PrintedItem* title = r.find("Home Favorites");
    ASSERT_NE(title, nullptr);
    expectText(r, "Pt Range", kL + 21 * 100, title->y + kGridLine);
    // The next group: one empty line after the last row, then the prologue.
    const PrintedItem* next = r.find("Road Dogs");
    ASSERT_NE(next, nullptr);
    // Title, headings, rule and half a line, one row, the empty line, and
    // the next group's prologue.
    EXPECT_DOUBLE_EQ(next->y, title->y + 2 * kGridLine + 120 + kGridLine + kGridLine + 120 + 48);
    // The print works on the caller's list through the pointer in the source, and ShownGroup is
    // left at the last group, index 2.
    EXPECT_EQ(list.ShownGroup, 2);
}

TEST(PrintPaper, TheHistoryViewerPrintsItsHeadingLinesAndTheShownGroup) {
    PrintRig f;
    PrintList list;
    list.Headings = {"Situation", "Pt Range"};
    list.Groups = {{"Arden", {{"After a win", "0-3"}}}, {"Bexley", {{"At home", "3-7"}}}};
    list.ShownGroup = 1;
    PrintSource source;
    source.list = &list;
    source.HistoryHeading = "Team History\r   Bexley at home  ";
    const PrintRecord& r = f.print(print_kind::History, source);
    const std::vector<std::string> t = r.texts();
    ASSERT_GE(t.size(), 5u);
    // The first two texts are the program line and the page number, so the viewer's title lines
    // start at the third.
    EXPECT_EQ(std::vector<std::string>(t.begin() + 2, t.begin() + 5),
              (std::vector<std::string>{"Team History", "Bexley at home", "Trend for Team:  Bexley"}));
    EXPECT_NE(r.find("At home"), nullptr);
    EXPECT_EQ(r.find("After a win"), nullptr);
    // Widths come from the row texts alone: "At home  " is 9 characters.
    const PrintedItem* pt = r.find("Pt");
    ASSERT_NE(pt, nullptr);
    // "Situation" is as long as "At home  ", but without the two blanks a heading would need,
    // which shows that the headings have no say in the width here.
    EXPECT_DOUBLE_EQ(pt->x, kL + 9 * 100);
    EXPECT_NE(r.find("Range"), nullptr);
}

TEST(PrintPaper, FormulaDetailsFollowTheGridAndBreakPages) {
    PrintRig f;
    // 30 rows end near 9938, which leaves room for only about 16 more lines on page 1, so the 30
    // notes are sure to cross the page break.
    f.makeGrid({"Weight"}, 800, 30);
    PrintSource source = f.gridSource();
    source.Caption = "Edit Formula:  MYFORM";
    source.formula.Database = "Fixed At Date, 10/07/2021";
    source.formula.LastModified = "10/01/2021";
    // The last note gets no line break, so the text does not end in an empty extra line.
    for (int i = 1; i <= 30; ++i) source.formula.Comments += "note " + std::to_string(i) + (i < 30 ? "\r\n" : "");
    const PrintRecord& r = f.print(print_kind::EditFormula, source);
    EXPECT_NE(r.find("Edit Formula:  MYFORM", 1), nullptr);
    const PrintedItem* method = r.find("Default Data Base:  Fixed At Date, 10/07/2021");
    ASSERT_NE(method, nullptr);
    EXPECT_DOUBLE_EQ(method->x, kL);
    EXPECT_NE(r.find("note 1"), nullptr);
    ASSERT_EQ(r.pages, 2);
    const PrintedItem* last = r.find("Last Modified On:  10/01/2021");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, 2);
    EXPECT_NE(r.find("Page 2", 2), nullptr);
    for (const auto& i : r.items) EXPECT_LT(i.y, kB) << i.text;
}


TEST(PrintPaper, TheFormulaEditorPrintsItsTableAndDetails) {
    PrintRig f;
    FormulaPrintout p;
    p.title = "Edit Formula:  MYFORM";
    p.parameters = {{"Points Scored", "25.0"}, {"Home Field Advantage (points)", "2.5"}};
    p.database = "Rolling Average, 5 Games";
    p.comments = "A note";
    p.lastModified = "10/01/2021";
    // Called with plain texts and no grid from the rig: the function makes its own table from the
    // parameters and sets the print kind itself, as the check below confirms.
    printFormulaEditor(f.session, p);
    const PrintRecord& r = f.printer->record;
    EXPECT_EQ(f.session.output.print.PrintKind, print_kind::EditFormula);
    EXPECT_NE(r.find("Edit Formula:  MYFORM"), nullptr);
    EXPECT_NE(r.find("Parameter"), nullptr);  // headings print on two lines
    EXPECT_NE(r.find("Name"), nullptr);
    EXPECT_NE(r.find("Home Field Advantage (points)"), nullptr);
    EXPECT_NE(r.find("Default Data Base:  Rolling Average, 5 Games"), nullptr);
    EXPECT_NE(r.find("A note"), nullptr);
    EXPECT_NE(r.find("Last Modified On:  10/01/2021"), nullptr);
}
