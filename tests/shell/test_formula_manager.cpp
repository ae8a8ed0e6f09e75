/*
 * Drives the formula manager through scripted windows and checks what is left behind: windows
 * shown, messages, formula files, the working formula and the consensus groups. Each test queues
 * its answers to the list, the editor and the name prompt first, since one click on
 * id_FileFormulas runs the whole exchange and takes them in the order queued. A new record's
 * defaults are checked apart from the windows, by calling newFormulaRecord directly.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "formula_rig.h"
#include "formulas/formula_files.h"

using namespace zb;
using namespace zb::test;

TEST(NewFormula, DefaultsOfEachEdition) {
    struct Case {
        Edition edition;
        std::vector<std::pair<int, double>> set;  // every other parameter is 0
    };
    const Case cases[] = {
        {Edition::PF, {{35, 1.0}, {36, 10.0}, {33, 3.0}, {34, 1.0}}},
        {Edition::CF, {{4, 1.0}, {5, 10.0}, {1, 3.0}, {2, 20.0}, {3, 1.0}}},
        {Edition::CB, {{4, 1.0}, {5, 10.0}, {1, 3.0}, {2, 20.0}, {3, 1.0}}},
        {Edition::PB, {{4, 1.0}, {5, 10.0}, {1, 3.0}, {2, 20.0}, {3, 1.0}}},
        {Edition::PH, {{4, 1.0}, {5, 10.0}, {1, 3.0}, {2, 20.0}, {3, 1.0}}},
    };
    // Each field starts with a value that differs from the defaults, so the checks below can tell
    // what newFormulaRecord resets from what it carries over.
    FormulaRecord working;
    working.Weights.fill(7);
    working.DataMethod = 3;
    working.Comment = "old";
    working.AnalyzeDate = "10/01/2021";
    working.AnalyzeDuration = 4;
    working.ResultATS = {0, 9, 9, 9};
    working.Situation = {1, 2, 3, 1, 2, 0};
    for (const Case& c : cases) {
        const EditionProfile p = FMS_Constants(c.edition);
        FormulaRecord f = newFormulaRecord(working, "NEW", p, {2021, 11, 1, 12, 0, 0});
        for (int i = 1; i <= p.FormulaParamCount; ++i) {
            double expected = 0;
            // A parameter the case does not list keeps the expected 0, so a 7 left over from the
            // working formula fails the check.
            for (auto [k, v] : c.set)
                if (k == i) expected = v;
            EXPECT_EQ(f.Weights[static_cast<size_t>(i)], expected) << p.EditionCode << " weight " << i;
        }
        EXPECT_EQ(f.Weights[45], 7.0);  // beyond the parameters: the working formula's
        EXPECT_EQ(f.Name, "NEW");
        EXPECT_EQ(f.DataMethod, 1);
        EXPECT_EQ(f.DataValue, 0);
        EXPECT_EQ(f.Comment, "");
        // Month and day are written without leading zeros: 1 November gives 11/1/2021.
        EXPECT_EQ(f.LastModified, "11/1/2021");
        EXPECT_EQ(f.AnalyzeDate, "");
        EXPECT_EQ(f.ResultATS, (std::array<int32_t, 4>{}));
        // The test date and the results are cleared, but the duration and the situation filter
        // come over from the working formula.
        EXPECT_EQ(f.AnalyzeDuration, 4);
        EXPECT_EQ(f.Situation, working.Situation);
    }
}

TEST(FormulaManager, WithoutFormulasItOpensNothing) {
    ShellFixture f;
    CommandRig rig(f.session);
    // Both windows are there to be opened, so the empty list of shown windows means that the
    // command stopped at its message.
    rig.addWindow(kFormulaList);
    rig.addWindow(kFormulaEditor);
    rig.click("id_FileFormulas");
    EXPECT_TRUE(rig.shown.empty());
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "There are no formula files to edit.");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::Exclamation);
}

TEST(FormulaManager, AddingAndCancellingTheEditorLeavesNoFile) {
    FormulaRig f;
    // The list's answers are 4 to add, 3 to delete, 2 to modify, 1 to activate and 0 to close;
    // those that act on a formula also pass its row.
    f.list(4);
    f.editor(false);
    f.list(0);
    // The typed name is trimmed and put in capitals, so this becomes NEW ONE in the editor's
    // caption.
    f.ui.inputs = {"  new one "};
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"frmSetFormula Formula Files",
                                                      "frmEditFormula Create New Formula:  NEW ONE",
                                                      "frmSetFormula Formula Files"}));
    EXPECT_FALSE(f.exists("NEW ONE.PFF"));
    // The editor worked on the new record, so cancelling has to bring back ALPHA with its weights,
    // here 100 for the first.
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Weights[1], 100);
    EXPECT_EQ(f.s.formulas.FormulaCount, 4);
}

TEST(FormulaManager, AddedFormulasStartUntestedAndBecomeTheWorkingOne) {
    FormulaRig f;
    // The manager takes a name with a point; a blank name creates nothing.
    f.list(4);
    f.editor(true, [](FormulaEditorState& e) { e.comments = "made here"; });
    f.list(4);
    f.list(0);
    // One input for each answer 4 above: the first creates V1.2, the second is blank once trimmed.
    f.ui.inputs = {"v1.2", "   "};
    f.rig.click("id_FileFormulas");
    ASSERT_TRUE(f.exists("V1.2.PFF"));
    // The blank name leads straight from the second list to the third, with no editor and no
    // message between them.
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{kFormulaList, kFormulaEditor, kFormulaList, kFormulaList}));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "V1.2");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Comment, "made here");
    EXPECT_EQ(f.s.formulas.CurrentFormula.AnalyzeDate, "");
    EXPECT_EQ(f.selected(), " V1.2");
    EXPECT_EQ(f.s.formulas.FormulaCount, 5);
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(FormulaManager, AddRefusesNamesThatExistOrCannotBeFiles) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"beta", {"The Formula Name already exists."}},
        {"a/b", {"The Formula Name You Entered Is Not Valid"}},
        {"..", {"The Formula Name You Entered Is Not Valid"}},
    };
    for (const auto& [typed, messages] : cases) {
        // Each name gets its own rig, so messages and shown windows do not add up from case to
        // case.
        FormulaRig f;
        f.list(4);
        f.list(0);
        f.ui.inputs = {typed};
        f.rig.click("id_FileFormulas");
        EXPECT_EQ(f.ui.boxTexts(), messages) << typed;
        EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{kFormulaList, kFormulaList})) << typed;
    }
    FormulaRig f;
    f.list(4);
    f.list(0);
    // At 256 characters the name alone, before .PFF is added, is past the 255 bytes that Linux
    // file systems commonly allow for a file name.
    f.ui.inputs = {std::string(256, 'A')};
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"The Formula Name You Entered Is Not Valid"}));
}

TEST(FormulaManager, DeleteRefusesTheWorkingFormulaAndTakesOthersOutOfTheConsensusGroups) {
    FormulaRig f;
    // Slot 0 of a group is a blank filler and the members start at 1. Group 3 keeps a member after
    // the delete, group 7 loses its only one, whose lower-case name must match BETA too.
    f.s.consensus.ConsensusGroups[3] = {{}, {"BETA", 4, 12, 0}, {"GAMMA", 1, 0, 0}};
    f.s.consensus.ConsensusGroups[7] = {{}, {"beta", 4, 12, 0}};
    f.list(3, f.position("ALPHA"));
    f.list(3, f.position("BETA"));
    f.list(0);
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"You cannot delete the current formula.", "Formula Deleted."}));
    EXPECT_EQ(f.ui.boxes[1].flags, platform::mb::Information);
    // There is one question for two delete answers: the working formula is refused before the user
    // is asked.
    EXPECT_EQ(f.ui.dialogs, (std::vector<std::string>{"yesno[Zembra]: Are you sure you want to delete formula BETA?"}));
    EXPECT_FALSE(f.exists("BETA.PFF"));
    EXPECT_TRUE(f.exists("ALPHA.PFF"));
    EXPECT_EQ(f.s.consensus.ConsensusGroups[3].size(), 2u);
    EXPECT_EQ(f.s.consensus.ConsensusGroups[3][1].Name, "GAMMA");
    // A group that loses its last member keeps one blank member, so the count stays 1 and the name
    // is empty; in group 3 GAMMA moves up from slot 2 to slot 1.
    EXPECT_EQ(memberCount(f.s.consensus.ConsensusGroups[7]), 1);
    EXPECT_EQ(f.s.consensus.ConsensusGroups[7][1].Name, "");
    EXPECT_EQ(f.s.formulas.FormulaCount, 3);
    // The working formula did not change, so nothing is redrawn.
    EXPECT_TRUE(f.rig.drawnViews().empty());

    // Answering no keeps the file.
    f.ui.boxes.clear();
    f.ui.dialogAnswers = {0};
    // The row is looked up after the delete above, when the list is one formula shorter.
    f.list(3, f.position("GAMMA"));
    f.list(0);
    f.rig.click("id_FileFormulas");
    EXPECT_TRUE(f.exists("GAMMA.PFF"));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(FormulaManager, ModifySavesTheFormulaWhichBecomesTheWorkingOne) {
    FormulaRig f;
    f.list(2, f.position("BETA"));
    f.editor(true, [](FormulaEditorState& e) { e.comments = "tuned\r\nby hand"; });
    f.list(0);
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.captions()[1], "frmEditFormula Edit Formula:  BETA");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
    EXPECT_EQ(f.selected(), " BETA");
    // The line break in the editor's text is stored as a single backslash, which keeps the comment
    // on one line of the file.
    EXPECT_NE(readText(f.dataFile("BETA.PFF")).find("tuned\\by hand"), std::string::npos);
    // The season's database follows the working formula: ALPHA uses the rolling average of the
    // last 5 games, BETA the balanced average of 12.
    EXPECT_EQ(f.s.season.FMD_Database, "Balanced Average of Last 12 Games");

    // A cancelled editor puts the manager's copy back.
    f.list(2, f.position("GAMMA"));
    // BETA is the working formula by now, so the cancelled edit of GAMMA must return to BETA, not
    // to ALPHA or GAMMA.
    f.editor(false);
    f.list(0);
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
}

// The file cannot be written: the writer's fallback file goes, the working
// formula and its database come back, and the user is told.
TEST(FormulaManager, AFailedWriteLeavesNoFallbackFileAndRestoresTheWorkingFormula) {
    FormulaRig f;
    // A folder with the name of the formula's file makes the write fail.
    makeFolders(f.dataFile("BLOCKED.PFF/"));
    f.list(2, f.position("BETA"));
    WindowAnswer blocked{1};
    // The name changes while the editor is open, so the accepted edit is saved as BLOCKED and runs
    // into that folder.
    blocked.act = [](Session& s) { s.formulas.CurrentFormula.Name = "BLOCKED"; };
    f.rig.answer(kFormulaEditor, blocked);
    f.list(0);
    f.rig.click("id_FileFormulas");
    EXPECT_FALSE(f.exists("FORMERR.PFF"));
    const std::vector<std::string> boxes = f.ui.boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves the rest open.
    EXPECT_EQ(boxes[0].rfind("An error occurred while writing formula file:  BLOCKED", 0), 0u);
    EXPECT_EQ(boxes[1], "The Formula Name You Entered Is Not Valid");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_EQ(f.selected(), " ALPHA");
    EXPECT_EQ(f.s.season.FMD_Database, "Rolling Average of Last 05 Games");
}

TEST(FormulaManager, ActivatingADamagedFormulaKeepsTheWorkingOne) {
    FormulaRig f;
    f.list(1, f.position("BROKEN"));
    f.list(1, f.position("GAMMA"));
    // No closing answer is queued: BROKEN brings the list back, and activating GAMMA ends the
    // manager by itself.
    f.rig.click("id_FileFormulas");
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{kFormulaList, kFormulaList}));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "GAMMA");
    EXPECT_EQ(f.selected(), " GAMMA");
    // Only GAMMA causes a redraw; the failed activation draws nothing.
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
    EXPECT_EQ(f.s.season.FMD_Database, "All Games Season To Date");
}
