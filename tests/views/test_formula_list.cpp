// The Formulas page over six formula files, listed by name as
//   1 ALPHA     tested: SU 6-4 (.600), ATS 5-5-1 (.500, -0.5), OU 7-3 (.700, +3.7)
//   2 BRAVO     tested: SU 3-7 (.300), ATS 8-2 (.800, +5.8), OU 2-8 (.200, -6.8)
//   3 BROKEN    a damaged file
//   4 POINTS    the active formula, never tested
//   5 UNTESTED  never tested
//   6 _TUNER_   tested: SU 5-5 (.500), nothing decided on the line or the total
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "formulas/formula_files.h"
#include "output/page_files.h"
#include "season/fn_text.h"
#include "shell/page_links.h"
#include "shell/view_dispatch.h"
#include "views/formula_list.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// The expected strings below are built from this opening font tag. The page is compared byte for
// byte, so a change of face or size belongs here and not in each string.
const std::string F = "<FONT FACE=\"Arial\" SIZE=\"2\">";

// One formula file to be written. SetUp copies these fields over a copy of the active formula, so
// whatever is not listed here, such as the weights, stays as in the active one.
struct Written {
    const char* name;
    // The pair chooses the Database text: 1 with 0 reads "Season To Date", 2 with 6 "Roll Avg. 06
    // Games", 4 with 3 "Balanced Avg. 03 Games".
    int16_t method, value;
    const char* analyzed;
    // Shown after "Using:". A value of -1 reads "Season To Date", and 5 reads "Last 5 Dates".
    int32_t duration;
    // Slots 1 to 3 hold won, lost and tied, so {0, 5, 5, 1} is 5-5-1; slot 0 stays zero here.
    // UNTESTED has a 1-0 SU record but an empty date, and the page must still call it "Not
    // Tested".
    std::array<int32_t, 4> su, ats, ou;
    const char* comment;
    // In ALPHA's record the 10 and the 2 come out as "Month = October, Day Of Week = Monday". An
    // empty record must give no filter row at all.
    SituationRecord situation;
};

// Each test gets a fresh session with the six files on disk and listed. It then draws through
// draw() and checks the page text, and in places the session state that the drawing must leave
// alone.
struct FormulaList : ::testing::Test {
    ViewsSession vs;
    // Bound to a part of vs, so vs has to stay declared before it.
    Session& s = vs.s;
    // The formula that was current after loading. It is the base of every written file, and it is
    // put back whenever a helper has overwritten the current formula.
    FormulaRecord active;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        registerPredictionViews(s);
        const Written files[] = {
            {"ALPHA", 1, 0, "11/02/2021", -1, {0, 6, 4, 0}, {0, 5, 5, 1}, {0, 7, 3, 0}, "Line one\\Line two",
             {1, 10, 2, 0, 0, 0}},
            {"BRAVO", 2, 6, "11/03/2021", 5, {0, 3, 7, 0}, {0, 8, 2, 0}, {0, 2, 8, 0}, "<b>Tom & \"Jerry\"</b>", {}},
            {"UNTESTED", 1, 0, "", -1, {0, 1, 0, 0}, {}, {}, "", {}},
            {"_TUNER_", 4, 3, "11/05/2021", 3, {0, 5, 5, 0}, {}, {}, "", {}},
        };
        // Taken before the loop, which replaces the current formula on every pass.
        active = s.formulas.CurrentFormula;
        for (const Written& w : files) {
            FormulaRecord f = active;
            f.Name = w.name;
            f.DataMethod = w.method;
            f.DataValue = w.value;
            f.AnalyzeDate = w.analyzed;
            f.AnalyzeDuration = w.duration;
            f.ResultSU = w.su;
            f.ResultATS = w.ats;
            f.ResultOU = w.ou;
            f.Comment = w.comment;
            f.Situation = w.situation;
            // The writer is handed only the session and a name, so the record to be saved has to
            // be the current formula.
            s.formulas.CurrentFormula = f;
            std::string name = w.name;
            ASSERT_TRUE(FMS_WriteFormula(s, name));
        }
        // It carries the regular formula extension, so the listing picks it up although its
        // content cannot be read as a formula.
        writeText(s.season.DataDir + "BROKEN." + s.profile.FormulaExt, "not a formula\r\n");
        s.formulas.CurrentFormula = active;
        // Listed only after all files exist. Four written files, BROKEN and the POINTS file that
        // was already there make six, and their positions become the numbers in the page's links.
        FMS_ListFormulas(s);
        ASSERT_EQ(s.formulas.FormulaCount, 6);
    }

    // Draws with the given sort key and order and returns the page file that the browser would be
    // sent to. Key 3 sorts by name and key 6 shows the consensus groups.
    std::string draw(int16_t key, int16_t order) {
        MD_Switch(s, view::FormulaList);
        MD_FormulaList(s, key, order);
        return readText(s.shell.BrowseTarget);
    }
    // The formulas in the order of their anchors.
    static std::vector<std::string> blockOrder(const std::string& page) {
        std::vector<std::string> names;
        const std::string mark = "<A NAME=\"";
        // Repeated names are kept, because the groups view may show one formula several times.
        for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
            const size_t from = at + mark.size();
            names.push_back(page.substr(from, page.find('"', from) - from));
        }
        return names;
    }
    // The stamp depends on when the file was written, so it is read back and not spelled out.
    // Reading replaces the current formula; without putting it back, the later check that the page
    // left the active formula alone would fail.
    std::string modified(const std::string& name) {
        FMS_ReadFormula(s, name);
        const std::string m = s.formulas.CurrentFormula.LastModified;
        s.formulas.CurrentFormula = active;
        return m;
    }
};

// Units count a win as +1 and a loss as -1.1, with ties left out: 5-5-1 gives 5 - 5.5 = -0.5, and
// 7-3 gives 7 - 3.3 = +3.7.
std::string units(float u) { return FN_SignedTenths(u); }

}  // namespace

// Drawn by name, so the number in each link equals the formula's place in the list at the top.
TEST_F(FormulaList, TheHeadAndTheBlocksOfATestedAnUntestedAndTheTunersFormula) {
    const std::string page = draw(3, 1);
    const std::string head =
        "<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>" + F +
        "<CENTER><H3>Zembra Formulas</H3>[ <A HREF=\"ZBPOPUP-MY_FORMULAS-ALPHA\">Sort By Name</A> ] "
        "[ <A HREF=\"ZBPOPUP-MY_FORMULAS-BEST_SUR\">Best SUR</A> ] [ <A HREF=\"ZBPOPUP-MY_FORMULAS-WORST_SUR\">Worst "
        "SUR</A> ] [ <A HREF=\"ZBPOPUP-MY_FORMULAS-BEST_ATS\">Best ATS</A> ] [ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-WORST_ATS\">Worst ATS</A> ] [ <A HREF=\"ZBPOPUP-MY_FORMULAS-BEST_OU\">Best "
        "Totals</A> ] [ <A HREF=\"ZBPOPUP-MY_FORMULAS-WORST_OU\">Worst Totals</A> ]<BR>[ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-BEST_ATS_PCT\">Best ATS Pct</A> ] [ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-WORST_ATS_PCT\">Worst ATS Pct</A> ] [ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-BEST_OU_PCT\">Best Totals Pct</A> ] [ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-WORST_OU_PCT\">Worst Totals Pct</A> ] [ <A "
        "HREF=\"ZBPOPUP-MY_FORMULAS-GROUPS\">Consensus Groups</A> ]<BR><BR>[ <A "
        "HREF=\"ZBPOPUP-CREATE_FORMULA-\">Create New Formula</A> ]<BR><TABLE BORDER=0 CELLPADDING=1 CELLSPACING=0 "
        "WIDTH=98%>";
    EXPECT_NE(page.find(head), std::string::npos);

    const std::string blockStart =
        "<HR><TABLE BGCOLOR=\"#fefefe\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=\"100%\"><TR><TD VALIGN=\"TOP\" "
        "WIDTH=\"25%\">" + F + "<B>";
    // Losing units turn the line red and winning units green, while the SU line has neither units
    // nor colour. The backslash in the stored comment is shown as a space.
    const std::string alpha =
        "<TR><TD><A NAME=\"ALPHA\"></A>" + blockStart + "ALPHA</B></TD><TD VALIGN=TOP>" + F +
        "<B>Database:  Season To Date</B></TD><TD VALIGN=TOP ALIGN=RIGHT>" + F +
        "[&nbsp;<A HREF=\"ZBPOPUP-EDIT_FORMULA-1\">Edit</A>&nbsp;]&nbsp;[ <A "
        "HREF=\"ZBPOPUP-UPLOAD_FORMULA-1\">Upload</A> ]&nbsp;[ <A HREF=\"ZBPOPUP-ANALYZE_FORMULA-1\">Analyze</A> ]"
        "<TR><TD VALIGN=TOP>" + F + "Tested On:  11/02/2021<BR>Using:  Season To Date<BR>" + F + "Modified on " +
        modified("ALPHA") + "<BR><TD COLSPAN=1 VALIGN=TOP>" + F + "SUR: " + FN_RecordPctText(6, 4, 0) +
        "<FONT FACE COLOR=RED><BR><B>ATS: " + FN_RecordPctText(5, 5, 1) + " NU:  " + units(-0.5f) +
        "</FONT><FONT FACE COLOR=GREEN><BR>OU: " + FN_RecordPctText(7, 3, 0) + " NU:  " + units(3.7f) +
        "</FONT></B></TD><TD VALIGN=\"TOP\" ALIGN=\"RIGHT\">" + F +
        "&nbsp;[ <A HREF=\"ZBPOPUP-TUNE_FORMULA-1\">Tune</A> ]&nbsp;[ <A HREF=\"ZBPOPUP-ACTIVATE_FORMULA-1\">Make "
        "Active</A> ]&nbsp;[ <A HREF=\"ZBPOPUP-DELETE_FORMULA-1\">Delete</A> ]</TD></TR><TR><TD COLSPAN=3 "
        "VALIGN=TOP>" + F + "<I>Comments:  Line one Line two</I></TD></TR><TR><TD COLSPAN=3 VALIGN=TOP>" + F +
        "<I>Situation Filter:   Month = October, Day Of Week = Monday</I></TD></TR></TABLE></TD></TR>";
    EXPECT_NE(page.find(alpha), std::string::npos);

    // Never tested: no Tune, Make Active or Delete.
    const std::string untested =
        "<TR><TD><A NAME=\"UNTESTED\"></A>" + blockStart + "UNTESTED</B></TD><TD VALIGN=TOP>" + F +
        "<B>Database:  Season To Date</B></TD><TD VALIGN=TOP ALIGN=RIGHT>" + F +
        "[&nbsp;<A HREF=\"ZBPOPUP-EDIT_FORMULA-5\">Edit</A>&nbsp;]&nbsp;[ <A "
        "HREF=\"ZBPOPUP-UPLOAD_FORMULA-5\">Upload</A> ]&nbsp;[ <A HREF=\"ZBPOPUP-ANALYZE_FORMULA-5\">Analyze</A> ]"
        "<TR><TD>" + F + "Not Tested</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR><TR><TD COLSPAN=3 VALIGN=TOP>" + F +
        "<I>Comments:  </I></TD></TR></TABLE></TD></TR>";
    EXPECT_NE(page.find(untested), std::string::npos);

    // The tuner's formula has no Upload; nothing decided is zero units in red.
    EXPECT_NE(page.find("<B>Database:  Balanced Avg. 03 Games</B></TD><TD VALIGN=TOP ALIGN=RIGHT>" + F +
                        "[&nbsp;<A HREF=\"ZBPOPUP-EDIT_FORMULA-6\">Edit</A>&nbsp;]&nbsp;[ <A "
                        "HREF=\"ZBPOPUP-ANALYZE_FORMULA-6\">Analyze</A> ]<TR><TD VALIGN=TOP>" + F +
                        "Tested On:  11/05/2021<BR>Using:  Last 3 Dates<BR>"),
              std::string::npos);
    EXPECT_NE(page.find("<FONT FACE COLOR=RED><BR>OU: " + FN_RecordPctText(0, 0, 0) + " NU:  " + units(0.0f)),
              std::string::npos);
    EXPECT_NE(page.find("<B>Database:  Roll Avg. 06 Games</B>"), std::string::npos);
    EXPECT_NE(page.find("Using:  Last 5 Dates"), std::string::npos);

    // Text from the files is escaped; the damaged file shows the reader's
    // reset record under its own name.
    EXPECT_NE(page.find("<I>Comments:  &lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</I>"), std::string::npos);
    // Searched over the whole page, so an unescaped second copy elsewhere would fail too.
    EXPECT_EQ(page.find("<b>Tom"), std::string::npos);
    EXPECT_NE(page.find("<B>BROKEN</B></TD><TD VALIGN=TOP>" + F + "<B>Database:  None</B>"), std::string::npos);
    EXPECT_NE(page.find("<I>Comments:  Error</I>"), std::string::npos);
    // Ten characters are the eight of the closing tag and the line end, so nothing may follow the
    // table.
    EXPECT_EQ(page.substr(page.size() - 10), "</TABLE>\r\n");

    // The active formula is the one before the page.
    EXPECT_EQ(s.formulas.CurrentFormula.Name, active.Name);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, active.Weights);
    // The page remembers its key and order here, which a later redraw without arguments depends
    // on.
    EXPECT_EQ(s.shell.FormulaListKey, 3);
    EXPECT_EQ(s.shell.FormulaListOrder, 1);
}

// Plain ATS and OU sorts go by units, the PCT ones by percentage, and _TUNER_ tells them apart. By
// ATS units it stands between BRAVO (+5.8) and ALPHA (-0.5) with 0; by percentage its .000 is
// below ALPHA's .500.
TEST_F(FormulaList, EverySortLinkOrdersTheTestedFormulasAfterTheUntested) {
    const std::set<std::string> untested = {"BROKEN", "POINTS", "UNTESTED"};
    const struct {
        const char* word;
        std::vector<std::string> tested;
    } cases[] = {
        {"BEST_SUR", {"ALPHA", "_TUNER_", "BRAVO"}},     {"WORST_SUR", {"BRAVO", "_TUNER_", "ALPHA"}},
        {"BEST_ATS", {"BRAVO", "_TUNER_", "ALPHA"}},     {"WORST_ATS", {"ALPHA", "_TUNER_", "BRAVO"}},
        {"BEST_OU", {"ALPHA", "_TUNER_", "BRAVO"}},      {"WORST_OU", {"BRAVO", "_TUNER_", "ALPHA"}},
        {"BEST_ATS_PCT", {"BRAVO", "ALPHA", "_TUNER_"}}, {"WORST_ATS_PCT", {"_TUNER_", "ALPHA", "BRAVO"}},
        {"BEST_OU_PCT", {"ALPHA", "BRAVO", "_TUNER_"}},  {"WORST_OU_PCT", {"_TUNER_", "BRAVO", "ALPHA"}},
    };
    for (const auto& c : cases) {
        // These are the words carried by the links in the page's head, so the test follows the
        // same path from link to sort.
        const std::optional<FormulaListSort> sort = formulaSortOfWord(c.word);
        ASSERT_TRUE(sort) << c.word;
        const std::vector<std::string> order = blockOrder(draw(sort->key, sort->order));
        // Must stop the test on a wrong count, since the iterators below step three places in.
        ASSERT_EQ(order.size(), 6u) << c.word;
        // Compared as a set: the order of the untested among themselves is left open.
        EXPECT_EQ(std::set<std::string>(order.begin(), order.begin() + 3), untested) << c.word;
        EXPECT_EQ(std::vector<std::string>(order.begin() + 3, order.end()), c.tested) << c.word;
    }
    // By name is by position alone, tested or not.
    EXPECT_EQ(blockOrder(draw(3, 1)),
              (std::vector<std::string>{"ALPHA", "BRAVO", "BROKEN", "POINTS", "UNTESTED", "_TUNER_"}));
}

TEST_F(FormulaList, TheGroupsViewListsEveryGroupFromACopyOfItsMembers) {
    ConsensusData& c = s.consensus;
    c.ConsensusNames[1] = "Sharp & <Fast>";
    // Slot 0 is a placeholder and members start at 1. The group mixes a good file, the damaged
    // one, a name without a file and an empty name, which must give no block.
    c.ConsensusGroups[1] = {{}, {"ALPHA"}, {"BROKEN"}, {"GONE"}, {""}};
    c.ConsensusGroups[3] = {{}, {"ALPHA"}, {"BROKEN"}};
    // A member list already in use, there to show that drawing the groups does not overwrite it.
    c.ConsensusMembers = {{}, {"BRAVO"}};
    const size_t boxesBefore = vs.ls.fake.ui.boxes.size();
    const std::string page = draw(6, 0);

    EXPECT_NE(page.find("<BR><TABLE WIDTH=100%><TR><TD BGCOLOR=\"#e0e0e0\">" + F +
                        "<B>Consensus Group #1:  Sharp &amp; &lt;Fast&gt;</B><TD></TR><TR><TD><TR><TD><A "
                        "NAME=\"ALPHA\"></A><HR><TABLE BGCOLOR=\"#ffffff\""),
              std::string::npos);
    EXPECT_NE(page.find("<B>Consensus Group #2:  No Name</B><TD></TR><TR><TD></TR></TD></TABLE>"), std::string::npos);
    EXPECT_NE(page.find("<B>Consensus Group #20:  No Name</B>"), std::string::npos);
    EXPECT_EQ(blockOrder(page), (std::vector<std::string>{"ALPHA", "BROKEN", "GONE", "ALPHA", "BROKEN"}));
    // A member whose file is gone shows its name, and links to nothing.
    EXPECT_NE(page.find("<B>GONE</B></TD><TD VALIGN=TOP>" + F + "Not Found</TD><TD>&nbsp;</TD></TR></TABLE>"),
              std::string::npos);
    // A link ending in 0 would point to no place in the list, which counts from 1.
    EXPECT_EQ(page.find("-0\""), std::string::npos);
    EXPECT_NE(page.find("</TABLE><P><C>" + F + "Use the Consensus Menu to modify your Consensus Groups</C></P>"),
              std::string::npos);
    EXPECT_EQ(c.ConsensusMembers.size(), 2u);
    EXPECT_EQ(c.ConsensusMembers[1].Name, "BRAVO");
    // The damaged file is reported once per drawing.
    EXPECT_EQ(vs.ls.fake.ui.boxes.size(), boxesBefore + 1);
    draw(6, 0);
    EXPECT_EQ(vs.ls.fake.ui.boxes.size(), boxesBefore + 2);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, active.Name);
}

TEST_F(FormulaList, EachFileIsReadOnceAndAgainOnlyWhenItChanged) {
    // Only the difference counts, so reads made during set-up do not matter.
    const int32_t before = s.formulaFiles.reads;
    draw(1, 0);
    EXPECT_EQ(s.formulaFiles.reads - before, 6);
    draw(1, 0);
    EXPECT_EQ(s.formulaFiles.reads - before, 7);  // only the damaged file again
}

TEST_F(FormulaList, ARedrawKeepsTheLastOrderAndAnEmptyFolderShowsTheHead) {
    draw(1, 1);
    // Called without key or order, so the page has to take the ones kept from the drawing before.
    ASSERT_TRUE(drawView(s, view::FormulaList));
    // Index 3 is the first place after the three untested formulas.
    EXPECT_EQ(blockOrder(readText(s.shell.BrowseTarget))[3], "ALPHA");

    // Clearing the count is enough: the files stay on disk, and drawing does not list the folder
    // again.
    s.formulas.FormulaCount = 0;
    const std::string page = draw(1, 0);
    EXPECT_NE(page.find("Create New Formula</A> ]<BR><TABLE BORDER=0 CELLPADDING=1 CELLSPACING=0 WIDTH=98%></TABLE>"),
              std::string::npos);
}
