/*
 * Tests the comment at the head of a report page that records which view the page shows, and the
 * way back from such a page to the session. A ViewStateRecord is turned into text by viewStateText
 * and read again by parseViewState, which gives a whole record or nothing. main_load_view_header
 * joins the steps: it takes a page address, reads the comment, loads the named formula if it is
 * another one, and sets the view, date, subjects and method values. The later tests write real
 * pages into the fixture's folders to check that a refused page leaves the session as it was.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "formulas/formula_files.h"
#include "output/view_state.h"

using namespace zb;
using namespace zb::test;

namespace {

// Mixes negative values with values too wide for 16 bits, so that a lost sign or a narrowed field
// shows. The method values follow their index: 0 gives -1, 3 gives -4, 19 gives 1900000. The name
// has a comma, which separates values on the other lines.
ViewStateRecord everyValueSet() {
    ViewStateRecord r;
    r.FormulaName = "MY, ODD FORM";
    r.CurrentView = 20;
    r.CurrentDate = -3;
    r.subjects.TeamPosition = 7;
    r.subjects.TeamNumber = 31;
    r.subjects.SecondListTeam = 2;
    r.subjects.StatNumber = 32;
    r.subjects.SpareSubject = -1;
    r.subjects.SituationHome = 12;
    r.subjects.SituationVisitor = 13;
    r.subjects.SituationGame = 123456;
    r.subjects.FromDateIndex = 4;
    r.subjects.ToDateIndex = 19;
    r.subjects.StandingsKind = 2;
    for (int i = 0; i < DatabaseMethod::Count; ++i) r.method[i] = i % 3 == 0 ? -1 - i : 100000 * i;
    return r;
}

// The subjects and method values are compared through the written text. A value the writer left
// out would not show here, which is why the round-trip test also reads some fields directly.
void expectSame(const ViewStateRecord& a, const ViewStateRecord& b) {
    EXPECT_EQ(a.FormulaName, b.FormulaName);
    EXPECT_EQ(a.CurrentView, b.CurrentView);
    EXPECT_EQ(a.CurrentDate, b.CurrentDate);
    EXPECT_EQ(viewStateText(a), viewStateText(b));
}

}  // namespace

TEST(ViewState, CommentOfAFreshLoadReadsAsWritten) {
    ShellFixture f;
    f.session.shell.CurrentView = 2;
    f.session.season.Current_Date = 18500;
    f.session.season.FMD_Data_Def = DatabaseMethod{};
    std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // The line layout is fixed: name, view and date, five subject values, two lines of three more,
    // then twenty method values. Lines end in CR LF, the last one included.
    EXPECT_EQ(main_view_header(f.session), "<!-- \r\nMYFORM\r\n2,18500\r\n0,0,0,1,1\r\n0,0,0\r\n0,0,0\r\n" + zeros +
                                               "\r\n -->\r\n");
}

TEST(ViewState, EveryValueRoundTripsWithItsSign) {
    ViewStateRecord r = everyValueSet();
    // The comment is found behind other text; it need not open the page.
    std::optional<ViewStateRecord> back = parseViewState("<HTML>\r\n" + viewStateText(r) + "<BODY>x</BODY>");
    ASSERT_TRUE(back);
    expectSame(*back, r);
    EXPECT_EQ(back->subjects.SituationGame, 123456);
    EXPECT_EQ(back->method[0], -1);
    EXPECT_EQ(back->method[19], 1900000);
    // Written with LF only (a page edited elsewhere) it reads the same.
    std::string lf = viewStateText(r);
    for (size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
    ASSERT_TRUE(parseViewState(lf));
    expectSame(*parseViewState(lf), r);
}

TEST(ViewState, NoFormulaNameCanEndTheCommentOrALine) {
    for (std::string name : {"A-->B", "100%", "X>Y--!>Z", "ONE\r\nTWO", "%3E"}) {
        ViewStateRecord r = everyValueSet();
        r.FormulaName = name;
        std::string text = viewStateText(r);
        // The text ends in "-->" and CR LF, five characters, so the first "-->" found must be the
        // closing one and not part of the name.
        EXPECT_EQ(text.find("-->"), text.size() - 5) << name;
        ASSERT_TRUE(parseViewState(text)) << name;
        // A name such as "%3E" that already looks like an escape must come back as it was, not
        // decoded.
        EXPECT_EQ(parseViewState(text)->FormulaName, name);
    }
}

TEST(ViewState, PartialOrUnreadableCommentsGiveNothing) {
    std::string good = viewStateText(everyValueSet());
    // Damages one place of a good text. If the pattern is not in the text, replace throws, so a
    // case cannot slip through undamaged.
    auto without = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::string cases[] = {
        "<HTML><BODY>no comment</BODY></HTML>",
        "<!-- \r\n",                              // the name line is missing
        good.substr(0, good.find("4,19")),        // cut in the middle
        without("7,31,", "7,x,"),                 // not a number
        without("7,31,", "7,2.5,"),               // not a whole number
        without("7,31,", "7,40000,"),             // too wide for its 16 bits
        without("123456", "99999999999"),         // too wide for 32 bits
        without("4,19,2\r\n", "4,19\r\n"),        // a value short; the end line comes early
    };
    for (const auto& text : cases) EXPECT_FALSE(parseViewState(text)) << text;
}

// For a file address the host and the "#" part are dropped and "%20" becomes a blank. A plain path
// is returned untouched, even with a "#" in it.
TEST(ViewState, AddressesBecomeFilePaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///tmp/My%20Data/html/html12.htm#ATS", "/tmp/My Data/html/html12.htm"},
        {"file:///tmp/a%23b/html1.htm", "/tmp/a%23b/html1.htm"},  // only blanks are decoded
        {"file://host/share/html2.htm", "/share/html2.htm"},
        {"/plain/path/html3.htm", "/plain/path/html3.htm"},
        {"/plain/path#x/html3.htm", "/plain/path#x/html3.htm"},
    };
    for (const auto& [address, path] : cases) EXPECT_EQ(pagePathOfAddress(address), path) << address;
}

TEST(ViewState, RestoresAllValuesOfAReportPageOrNone) {
    ShellFixture f;
    Session& s = f.session;
    ViewStateRecord r = everyValueSet();
    r.FormulaName = "MYFORM";
    // The comment does not carry this value, so a load must leave it alone.
    s.shell.subjects.PlatinumGame = 3;
    writeText(f.htmlFile("html4.htm"), viewStateText(r) + "\r\n<HTML></HTML>\r\n");

    // The same page anywhere else, a damaged copy and a missing page change nothing.
    writeText(s.season.DataDir + "html4.htm", viewStateText(r));
    writeText(f.htmlFile("html5.htm"), viewStateText(r).substr(0, 40));
    writeText(f.htmlFile("other.htm"), viewStateText(r));
    // A page counts when it lies in the html folder, is named like html4.htm and holds a complete
    // comment. The last address starts in that folder but its ".." steps lead out of it.
    for (std::string address : {s.season.DataDir + "html4.htm", f.htmlFile("html5.htm"), f.htmlFile("other.htm"),
                                f.htmlFile("html9.htm"), f.htmlFile("../html/../html4.htm")}) {
        EXPECT_FALSE(main_load_view_header(s, address)) << address;
        EXPECT_EQ(s.shell.CurrentView, view::None);
        EXPECT_EQ(s.season.Current_Date, kSecondDay);
    }

    // The same page is accepted as a file address with an anchor, so the address is turned into a
    // path before the folder is checked.
    ASSERT_TRUE(main_load_view_header(s, "file://" + f.htmlFile("html4.htm") + "#anchor"));
    EXPECT_EQ(s.shell.CurrentView, 20);
    EXPECT_EQ(s.season.Current_Date, -3);
    EXPECT_EQ(s.shell.subjects.TeamNumber, 31);
    EXPECT_EQ(s.shell.subjects.SituationGame, 123456);
    EXPECT_EQ(s.shell.subjects.StandingsKind, 2);
    EXPECT_EQ(s.shell.subjects.PlatinumGame, 3);  // not recorded, kept
    EXPECT_EQ(s.season.FMD_Data_Def[19], 1900000);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(ViewState, APageOfAnotherFormulaLoadsThatFormulaWhole) {
    ShellFixture f;
    Session& s = f.session;
    FormulaRecord& current = s.formulas.CurrentFormula;
    current.Weights[1] = 5;
    std::string other = "OTHER";
    FMS_WriteFormula(s, other);  // OTHER with weight 5
    // Cleared after the write, so that weight 5 can come back from the file alone.
    current = FormulaRecord{};
    current.Name = "MYFORM";
    current.Weights[1] = 9;
    s.formulas.FormulaNames = {"", "MYFORM", "OTHER", ""};
    s.formulas.FormulaCount = 2;

    ViewStateRecord r = everyValueSet();
    r.FormulaName = "OTHER";
    writeText(f.htmlFile("html0.htm"), viewStateText(r));
    ASSERT_TRUE(main_load_view_header(s, f.htmlFile("html0.htm")));
    EXPECT_EQ(current.Name, "OTHER");
    EXPECT_EQ(current.Weights[1], 5);
    // The names fill the table from index 1, but the window's selection counts from 0: OTHER is
    // entry 2 and selection 1.
    EXPECT_EQ(f.window.formulaSelected, 1);

    // A formula that is gone, or whose file is damaged, leaves the current one whole.
    for (const char* name : {"GONE", "BROKEN"}) {
        // Starts each pass from a known formula, as the load above left OTHER in place.
        current = FormulaRecord{};
        current.Name = "MYFORM";
        current.Weights[1] = 9;
        writeText(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
        r.FormulaName = name;
        writeText(f.htmlFile("html1.htm"), viewStateText(r));
        // The load still succeeds: a formula that cannot be read does not stop the view from being
        // restored.
        ASSERT_TRUE(main_load_view_header(s, f.htmlFile("html1.htm")));
        EXPECT_EQ(current.Name, "MYFORM") << name;
        EXPECT_EQ(current.Weights[1], 9) << name;
        // The failed read must not leave its mark on the formula that stays in use.
        EXPECT_FALSE(current.ReadFailed);
        EXPECT_EQ(s.shell.CurrentView, 20);
    }
}
