/*
 * Follows the formula links of a page and checks the files, the working formula, the selector and
 * the redraw that result. A link carries a command and an argument, for many of them a position in
 * the formula list. Links that open the editor or tuner make the saved formula the working one,
 * while analyzing and uploading bring the previous one back. The anchor names the formula last
 * acted on, even where the action was refused or failed. Questions and windows take queued
 * answers, as in the menu tests.
 */
#include <gtest/gtest.h>

#include "formula_rig.h"
#include "formulas/formula_files.h"
#include "shell/page_links.h"
#include "tuning/tuner_files.h"

using namespace zb;
using namespace zb::test;

namespace {

// Builds a link such as ZBPOPUP-EDIT_FORMULA-0 and requires that it is recognized, which holds
// even for links that then do nothing. The assertion leaves only this helper, so the calling test
// goes on after a failure.
void follow(Session& s, const std::string& command, const std::string& argument = {}) {
    ASSERT_TRUE(runLinkCommand(s, parseLinkCommand("ZBPOPUP-" + command + "-" + argument))) << command;
}

}  // namespace

TEST(FormulaLinks, CreateRefusesPointsLongNamesAndExistingFiles) {
    struct Case {
        std::string typed;
        std::vector<std::string> messages;
    };
    // The typed name is trimmed and compared without regard to case, so " gamma " meets GAMMA. A
    // name of blanks only is treated like a cancel, with no message.
    const Case cases[] = {
        {"v1.2", {"The Formula Name You Entered Is Not Valid"}},
        {std::string(256, 'x'), {"The Formula Name You Entered Is Not Valid"}},
        {" gamma ", {"The Formula Name already exists."}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        FormulaRig f;
        f.ui.inputs = {c.typed};
        follow(f.s, "CREATE_FORMULA");
        EXPECT_EQ(f.ui.boxTexts(), c.messages) << c.typed;
        EXPECT_TRUE(f.rig.shown.empty()) << c.typed;
        EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    }

    // Both refusals show when both apply.
    FormulaRig f;
    // The name holds a point and its file exists, so the first refusal must not end the checks
    // before the second.
    writeText(f.dataFile("OLD.ONE.PFF"), "x");
    f.ui.inputs = {"old.one"};
    follow(f.s, "CREATE_FORMULA");
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"The Formula Name You Entered Is Not Valid",
                                                         "The Formula Name already exists."}));
}

TEST(FormulaLinks, ACancelledCreateLeavesNoFileAndASavedOneIsWorking) {
    FormulaRig f;
    f.editor(false);
    f.ui.inputs = {"  fresh  "};
    follow(f.s, "CREATE_FORMULA");
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"frmEditFormula Create New Formula:  FRESH"}));
    EXPECT_EQ(f.s.formulas.FormulaEditMode, kCreateFormula);
    EXPECT_FALSE(f.exists("FRESH.PFF"));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_TRUE(f.rig.drawnViews().empty());

    f.editor(true);
    // The same name is accepted now only because the cancelled attempt left no file behind;
    // otherwise it would be refused as existing.
    f.ui.inputs = {"fresh"};
    follow(f.s, "CREATE_FORMULA");
    EXPECT_TRUE(f.exists("FRESH.PFF"));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "FRESH");
    EXPECT_EQ(f.selected(), " FRESH");
    EXPECT_EQ(f.s.shell.FormulaAnchor, "FRESH");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
}

TEST(FormulaLinks, EditHoldsTheLinkGuardWhileTheEditorIsOpen) {
    FormulaRig f;
    bool guarded = false;
    WindowAnswer save{1};
    // The act runs while the editor is open, the only moment at which the guard can be seen set.
    save.act = [&guarded](Session& s) {
        guarded = s.shell.LinkCommandBusy;
        s.formulas.CurrentFormula.Comment = "edited";
    };
    f.rig.answer(kFormulaEditor, save);
    follow(f.s, "EDIT_FORMULA", std::to_string(f.position("GAMMA")));
    EXPECT_TRUE(guarded);
    EXPECT_FALSE(f.s.shell.LinkCommandBusy);
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"frmEditFormula Edit Formula:  GAMMA"}));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "GAMMA");
    EXPECT_EQ(f.selected(), " GAMMA");
    EXPECT_EQ(f.s.shell.FormulaAnchor, "GAMMA");
    EXPECT_NE(readText(f.dataFile("GAMMA.PFF")).find("edited"), std::string::npos);
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));

    // 0 edits the working formula; a cancel leaves it as it was.
    WindowAnswer cancel{0};
    cancel.act = [](Session& s) { s.formulas.CurrentFormula.Weights[1] = 5; };
    f.rig.answer(kFormulaEditor, cancel);
    follow(f.s, "EDIT_FORMULA", "0");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "GAMMA");
    // The cancelled window had set the weight to 5 in the working formula; 0 is the value GAMMA
    // had before.
    EXPECT_EQ(f.s.formulas.CurrentFormula.Weights[1], 0);
    follow(f.s, "EDIT_FORMULA", "9");  // beyond the list: nothing
    // Two windows in all, the saved edit and the cancelled one; position 9 opened none.
    EXPECT_EQ(f.rig.shown.size(), 2u);
}

TEST(FormulaLinks, DeleteRefusesTheActiveFormulaAndLeavesTheConsensusGroups) {
    FormulaRig f;
    // Entry 0 of a group is a blank placeholder and members start at 1. Deleting GAMMA must move
    // BETA from place 2 to place 1, leaving a size of 2 with the placeholder.
    f.s.consensus.ConsensusGroups[2] = {{}, {"GAMMA", 1, 0, 0}, {"BETA", 4, 12, 0}};
    follow(f.s, "DELETE_FORMULA", std::to_string(f.position("ALPHA")));
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"You cannot delete the currently active formula."}));
    // The refusal comes before any question is asked.
    EXPECT_TRUE(f.ui.dialogs.empty());

    follow(f.s, "DELETE_FORMULA", std::to_string(f.position("GAMMA")));
    EXPECT_FALSE(f.exists("GAMMA.PFF"));
    EXPECT_EQ(f.s.consensus.ConsensusGroups[2].size(), 2u);
    EXPECT_EQ(f.s.consensus.ConsensusGroups[2][1].Name, "BETA");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
    EXPECT_EQ(f.s.formulas.FormulaCount, 3);

    // The count is emptied by hand, so the message depends on it and not on the files still on
    // disk.
    f.s.formulas.FormulaCount = 0;
    f.ui.boxes.clear();
    follow(f.s, "DELETE_FORMULA", "1");
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"There are no formula files to delete."}));
}

TEST(FormulaLinks, ActivateMakesAReadableFormulaWorking) {
    FormulaRig f;
    follow(f.s, "ACTIVATE_FORMULA", std::to_string(f.position("BETA")));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
    EXPECT_EQ(f.selected(), " BETA");
    EXPECT_EQ(f.s.season.FMD_Database, "Balanced Average of Last 12 Games");

    follow(f.s, "ACTIVATE_FORMULA", std::to_string(f.position("BROKEN")));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
    EXPECT_EQ(f.selected(), " BETA");
    // The unreadable formula does not replace BETA, yet it becomes the anchor and the view is
    // drawn a second time. Choosing a damaged formula in the selector, in contrast, draws nothing.
    EXPECT_EQ(f.s.shell.FormulaAnchor, "BROKEN");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12, 12}));
}

// The tuner's and the formula test's procedures come later: until then the
// links do nothing.
TEST(FormulaLinks, TuneAndAnalyzeWaitForTheirProcedures) {
    FormulaRig f;
    CommandHooks& hooks = f.s.shell.commandHooks;
    // The rig provides this procedure, so it is taken away to get the state in which neither link
    // can work.
    hooks.UT_TestFormula = nullptr;
    follow(f.s, "TUNE_FORMULA", "1");
    follow(f.s, "ANALYZE_FORMULA", "1");
    EXPECT_TRUE(f.rig.shown.empty());
    EXPECT_TRUE(f.rig.drawn.empty());

    // A tuned formula is written; a backup this program's tuner did not
    // write is left alone.
    f.rig.addWindow(kFormulaTuner);
    writeText(f.dataFile("_TUNER_.PFF"), "x");
    WindowAnswer tuned{1};
    tuned.act = [](Session& s) {  // as the tuner window saves its result
        FormulaRecord best = s.formulas.CurrentFormula, written;
        best.Weights[33] = 2.5;
        ASSERT_TRUE(writeTunedFormula(s, s.ui(), s.formulas.CurrentFormula, best, written));
        s.formulas.CurrentFormula = written;
    };
    f.rig.answer(kFormulaTuner, tuned);
    follow(f.s, "TUNE_FORMULA", std::to_string(f.position("BETA")));
    EXPECT_TRUE(f.exists("_TUNER_.PFF"));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
    // The weight of 2.5 must be found in the file itself, not just in the working formula.
    EXPECT_NE(readText(f.dataFile("BETA.PFF")).find(" 2.5 "), std::string::npos);

    // The analysed formula keeps its results; the working one comes back.
    int16_t tested = 0;
    hooks.UT_TestFormula = [&](Session& s, int16_t position, bool&, bool noMeter) {
        tested = position;
        EXPECT_FALSE(noMeter);
        // Reading GAMMA here replaces the working formula, so BETA and its twelve-game average
        // below must have been restored by the link.
        FMS_ReadFormula(s, s.formulas.FormulaNames[static_cast<size_t>(position)]);
    };
    follow(f.s, "ANALYZE_FORMULA", std::to_string(f.position("GAMMA")));
    EXPECT_EQ(tested, f.position("GAMMA"));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "BETA");
    EXPECT_EQ(f.s.shell.FormulaAnchor, "GAMMA");
    EXPECT_EQ(f.s.season.FMD_Database, "Balanced Average of Last 12 Games");
}

TEST(FormulaLinks, UploadAsksNamingTheFormulaAndDownloadSkipsTheNextNavigation) {
    FormulaRig f;
    std::vector<TransferRequest> shown;
    f.s.online.hooks.showTransfer = [&](const TransferRequest& r) { shown.push_back(r); };
    f.ui.dialogAnswers = {0};
    follow(f.s, "UPLOAD_FORMULA", std::to_string(f.position("BETA")));
    EXPECT_EQ(f.ui.dialogs,
              (std::vector<std::string>{"yesno[Zembra]: Upload the formula BETA to the formula warehouse?"}));
    EXPECT_TRUE(shown.empty());
    // The anchor moves to BETA although the upload was declined, while the working formula and its
    // averaging method stay ALPHA's.
    EXPECT_EQ(f.s.shell.FormulaAnchor, "BETA");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_EQ(f.s.season.FMD_Database, "Rolling Average of Last 05 Games");

    // The queued 0 has been used up, so the question now gets the fake's default answer, which
    // lets the upload go on.
    follow(f.s, "UPLOAD_FORMULA", std::to_string(f.position("BETA")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].FormulaName, "BETA");
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");

    // The argument holds a dash of its own: the part after it, with its letter case kept, is the
    // file name in the request.
    follow(f.s, "DOWNLOAD_FORMULA", "42-Shared.pff");
    EXPECT_TRUE(f.s.shell.SkipNextNavigation);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].FormulaName, "Shared.pff");
}
