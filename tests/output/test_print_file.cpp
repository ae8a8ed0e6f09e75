/*
 * Checks the text file written when the user picks a file instead of the printer. Each test sets
 * up a grid, a list or formula details, sends them through the same print command as paper output,
 * and compares the lines read back with a complete expected printout or with the few lines that
 * matter. Columns stand at tab positions worked out in characters, so the tests at the end look at
 * where a text moves to a new line when its position has already been passed.
 */
#include <gtest/gtest.h>

#include "output/print_rig.h"
#include "season/text.h"

using namespace zb;
using namespace zb::test;

namespace {

// What the print command wrote into the print file, as lines.
struct FileRig : PrintRig {
    FileRig() {
        printer->choices = {PrintChoice::File, PrintChoice::File, PrintChoice::File};
        printer->printFile = session.season.DataDir + "printout.txt";
    }
    std::vector<std::string> printToFile(int16_t kind, PrintSource source) {
        print(kind, source);
        // -1 marks output to a file; a print on paper leaves 0 here.
        EXPECT_EQ(session.output.print.PrintToFile, -1);
        const std::string text = readText(printer->printFile);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // Once every CR LF pair is taken out, a newline that is still there must have stood
        // without its carriage return.
        EXPECT_EQ(replaceAll(text, "\r\n", "").find('\n'), std::string::npos) << "every line ends with CR LF";
        return splitLines(text);
    }
};

// A grid column of width 800 takes 12 characters. The first tab is character 1 and the next ones
// are 12 and 24, so the first column looks one character narrower; the rule is 3 x 12 = 36 long.
// The empty value on Bexley's row leaves its column blank and does not pull 2-2 to the left.
const std::vector<std::string> kGoldenA = {
    "Zembra, Release 26.00                                                    Page 1",
    "Database:  All Games Season To Date                          Formula:  MYFORM",
    "For:  10/07/2021                               Date Printed:  11-01-2021, 12:00",
    "-------------------------------------------------------------------------------",
    "",
    "Team       Pts         W-L",
    "           Per Game    ",
    "------------------------------------",
    "Arden      27.5        3-1",
    "Bexley                 2-2",
};
// The title appears twice, once as a header line and once as the first row of the page. The <B>
// tags stay in as text and take up room in their column.
const std::vector<std::string> kGoldenB = {
    "Zembra, Release 26.00                                                    Page 1",
    "<B>Standings</B>",
    "Database:  All Games Season To Date                          Formula:  MYFORM",
    "For:  10/07/2021                               Date Printed:  11-01-2021, 12:00",
    "-------------------------------------------------------------------------------",
    "<B>Standings</B>                                                       ",
    "a                      b                       <B>Total</B>            d",
    "",
    "Team",
    "",
    "------------",
    "Arden",
};
// Each group sizes its own columns to the widest text, headings included, plus two. "Home fav
// after loss" has 19 characters, so Pt Range starts at 21; for "Road dog", with 8, it starts at
// 10.
const std::vector<std::string> kGoldenC = {
    "Zembra, Release 26.00                                                    Page 1",
    "MyTrends Report",
    "Database:  All Games Season To Date                          Formula:  MYFORM",
    "For:  10/07/2021                               Date Printed:  11-01-2021, 12:00",
    "-------------------------------------------------------------------------------",
    "Home Favorites",
    "Trend               Pt Range  W-L",
    "-------------------------------------",
    "Home fav after loss 3-7       12-3",
    "",
    "Road Dogs",
    "Trend    Pt Range  W-L",
    "-------------------------",
    "Road dog 1-3       9-2",
    "",
};
// Here headings split over two lines and only the row texts set the widths. "Rested at home" has
// 14 characters, so the second column starts at 16, and "10-14" adds 5 + 2 for a rule of 23.
const std::vector<std::string> kGoldenD = {
    "Zembra, Release 26.00                                                    Page 1",
    "Team History",
    "Bexley at home",
    "Trend for Team:  Bexley",
    "Database:  All Games Season To Date                          Formula:  MYFORM",
    "For:  10/07/2021                               Date Printed:  11-01-2021, 12:00",
    "-------------------------------------------------------------------------------",
    "Situation      Pt",
    "               Range",
    "-----------------------",
    "At home        3-7",
    "Rested at home 10-14",
};
// The details follow the last grid row after an empty line. The label "Comments:  " keeps its two
// trailing blanks, and the comment text begins on the line below it.
const std::vector<std::string> kGoldenE = {
    "Zembra, Release 26.00                                                    Page 1",
    "Edit Formula:  MYFORM",
    "Database:  All Games Season To Date                          Formula:  MYFORM",
    "For:  10/07/2021                               Date Printed:  11-01-2021, 12:00",
    "-------------------------------------------------------------------------------",
    "",
    "Weight",
    "",
    "------------",
    "25",
    "",
    "Default Data Base:  Rolling Average, 05",
    "",
    "Comments:  ",
    "one",
    "two",
    "",
    "Last Modified On:  10/01/2021",
};

}  // namespace

TEST(PrintFile, AGridWithItsHeaderAtTabPositions) {
    FileRig f;
    // The carriage return in the middle caption parts it into two heading lines; captions without
    // one leave the second line blank in their column.
    f.makeGrid({"Team", "Pts\rPer Game", "W-L"}, 800, 2);
    const char* rows[2][3] = {{"Arden", "27.5", "3-1"}, {"Bexley", "", "2-2"}};
    // The grid data counts from 1 and the array from 0, hence the shift by one.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) f.data.at(r, c) = rows[r - 1][c - 1];
    EXPECT_EQ(f.printToFile(print_kind::StatGrid, f.gridSource()), kGoldenA);
    EXPECT_EQ(f.printer->record.pages, 0) << "nothing went to the printer";
}

TEST(PrintFile, TheMainViewWritesItsPageCellsWithTheirMarkup) {
    FileRig f;
    PI_BeginHTML(f.session.output, 3, 4);
    PI_HTMLCell(f.session.output, "<B>Standings</B>", 1, 1, 0, 1, 1);
    const char* texts[] = {"a", "b", "<B>Total</B>", "d"};
    // The cells are set directly, past PI_HTMLCell, so the <B> marks reach the printout exactly as
    // written here.
    for (int c = 1; c <= 4; ++c) f.session.output.page.cell(2, c) = HtmlCell{texts[c - 1], 4, 0, 0};
    f.makeGrid({"Team"}, 800, 1);
    f.data.at(1, 1) = "Arden";
    EXPECT_EQ(f.printToFile(print_kind::MainGrid, f.gridSource()), kGoldenB);
}

TEST(PrintFile, TheTrendWatchListWritesEveryGroupWithRows) {
    FileRig f;
    PrintList list;
    list.Headings = {"Trend", "Pt Range", "W-L"};
    list.Groups = {{"Home Favorites", {{"Home fav after loss", "3-7", "12-3"}}},
                   {"Empty", {}},
                   {"Road Dogs", {{"Road dog", "1-3", "9-2"}}}};
    PrintSource source;
    source.list = &list;
    EXPECT_EQ(f.printToFile(print_kind::TrendWatch, source), kGoldenC);
}

TEST(PrintFile, TheHistoryViewerWritesItsHeadingAndTheShownGroup) {
    FileRig f;
    PrintList list;
    list.Headings = {"Situation", "Pt Range"};
    list.Groups = {{"Arden", {{"After a win", "0-3"}}},
                   {"Bexley", {{"At home", "3-7"}, {"Rested at home", "10-14"}}}};
    // Groups are counted from 0, so 1 is Bexley and nothing of Arden may appear.
    list.ShownGroup = 1;
    PrintSource source;
    source.list = &list;
    // The heading is divided at the carriage return and each part loses its outer blanks, which
    // gives the two title lines in the expected text.
    source.HistoryHeading = "Team History\r   Bexley at home  ";
    EXPECT_EQ(f.printToFile(print_kind::History, source), kGoldenD);
}

TEST(PrintFile, TheFormulaEditorWritesItsDetailsAfterTheGrid) {
    FileRig f;
    f.makeGrid({"Weight"}, 800, 1);
    f.data.at(1, 1) = "25";
    PrintSource source = f.gridSource();
    source.Caption = "Edit Formula:  MYFORM";
    source.formula.Database = "Rolling Average, 05";
    // The CR LF makes two printed lines. It must not reach the file as a line break inside a
    // single line.
    source.formula.Comments = "one\r\ntwo";
    source.formula.LastModified = "10/01/2021";
    EXPECT_EQ(f.printToFile(print_kind::EditFormula, source), kGoldenE);
}

TEST(PrintFile, KindsWithoutABodyWriteTheHeaderAlone) {
    struct Case {
        int16_t kind;
        std::vector<std::string> titles;
    };
    // The charts have no picture here and still succeed, because a file gets only the header,
    // whereas on paper a missing picture makes the print fail. The trend list is empty but keeps
    // its report title.
    const Case cases[] = {
        {print_kind::PowerChart, {}},
        {print_kind::StatChart, {}},
        {20, {}},
        {print_kind::TrendWatch, {"MyTrends Report"}},
    };
    for (const Case& c : cases) {
        FileRig f;
        PrintList none;
        PrintSource source;
        source.list = &none;
        std::vector<std::string> expected = {kGoldenA[0]};
        expected.insert(expected.end(), c.titles.begin(), c.titles.end());
        expected.insert(expected.end(), kGoldenA.begin() + 1, kGoldenA.begin() + 4);
        EXPECT_EQ(f.printToFile(c.kind, source), expected) << c.kind;
    }
}

TEST(PrintFile, TheLineSetEditorsNameTheirTab) {
    const char* titles[] = {"Downloaded Lines", "My Lines 1", "My Lines 2", "My Lines 3"};
    for (int16_t tab = 0; tab < 4; ++tab) {
        FileRig f;
        f.makeGrid({"Line"}, 800, 1);
        EXPECT_EQ(f.printToFile(static_cast<int16_t>(print_kind::TabLines + tab), f.gridSource())[1], titles[tab]);
    }
}

TEST(PrintFile, ALongDatabaseCaptionPushesTheFormulaOntoANewLine) {
    // "Database:  " is 11 characters, so 50 more end at 61 and the formula follows directly. With
    // 51 the caption covers character 62, and the formula keeps its column by moving to the next
    // line behind 61 blanks.
    for (size_t length : {50u, 51u}) {
        FileRig f;
        f.session.season.FMD_Database = std::string(length, 'x');
        f.makeGrid({"Team"}, 800, 1);
        const std::vector<std::string> lines = f.printToFile(print_kind::StatGrid, f.gridSource());
        const std::string caption = "Database:  " + std::string(length, 'x');
        if (length == 50) {
            EXPECT_EQ(lines[1], caption + "Formula:  MYFORM");  // at character 62
        } else {
            EXPECT_EQ(lines[1], caption);
            EXPECT_EQ(lines[2], std::string(61, ' ') + "Formula:  MYFORM");
        }
    }
}

TEST(PrintFile, TwelveColumnsMakeASecondBandOfTheLastColumn) {
    FileRig f;
    std::vector<std::string> captions;
    for (int c = 1; c <= 12; ++c) captions.push_back("C" + std::to_string(c));
    f.makeGrid(captions, 320, 1);  // 4 characters + 2: a column every 6
    const std::vector<std::string> lines = f.printToFile(print_kind::StatGrid, f.gridSource());
    // The last four lines are the whole second band: the heading, its empty second line, a rule
    // one column wide, and the value.
    const std::vector<std::string> band2(lines.end() - 4, lines.end());
    EXPECT_EQ(band2, (std::vector<std::string>{"C12", "", "------", "r1c12"}));
    EXPECT_EQ(lines[5].substr(0, 13), "C1   C2    C3");  // tab 0 is character 1
}

TEST(PrintFile, AValueWiderThanItsColumnSendsTheNextOneToANewLine) {
    FileRig f;
    f.makeGrid({"A", "B", "C"}, 80, 1);  // 1 character + 2: a column every 3
    f.data.at(1, 1) = "longer";
    f.data.at(1, 2) = "x";
    f.data.at(1, 3) = "y";
    const std::vector<std::string> lines = f.printToFile(print_kind::StatGrid, f.gridSource());
    // "longer" fills 6 characters and has passed the second column's position, 3, so "x" goes to a
    // new line at character 3. "y" still fits behind it at 6, so one wide value costs one extra
    // line.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"longer", "  x  y"}));
}
