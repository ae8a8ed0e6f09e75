/*
 * Checks the font, formula and utility commands by letting a queued window answer change the
 * session as the real window would. The commands first hand the current values to the window, then
 * keep or drop the result by its answer. Several tests spoil the working formula on purpose,
 * because cancelling the editor or running a batch of tests must put it back along with its
 * averaging method. Redraws are counted as well, since some commands draw after a cancel and
 * others do not.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "formula_rig.h"
#include "formulas/formula_files.h"
#include "output/grid_protocol.h"
#include "season/fn_text.h"
#include "shell/command_ids.h"
#include "shell/font_commands.h"

using namespace zb;
using namespace zb::test;

TEST(FontCommands, TheChosenFontReplacesTheEntryAndTheViewsDrawWithIt) {
    ShellFixture f;
    CommandRig rig(f.session);
    MD_Switch(f.session, 12);
    struct Case {
        const char* id;
        int entry;
        const char* window;
        const char* title;
        double size;
        int16_t stored;
    };
    // Sizes go from a fraction to a whole number, with halves going to the even neighbour: 10.5
    // becomes 10 and 11.5 becomes 12, while 9.4 becomes 9.
    const Case cases[] = {
        {"id_EditFontsTitles", 0, kTitleFontWindow, "Set Title Font", 10.5, 10},
        {"id_EditFontsNormal", kScreenNormalFont, kNormalFontWindow, "Set Normal Font", 11.5, 12},
        {"id_EditFontsGrid", kScreenGridFont, kGridFontWindow, "Set Grid Font", 9.4, 9},
    };
    for (const Case& c : cases) {
        // This must be a copy: the click overwrites the entry, and the old label is compared
        // afterwards.
        const FontEntry before = f.session.fonts[c.entry];
        WindowAnswer chosen{1};
        chosen.act = [&c, &before](Session& s) {
            // The window must open with the entry's present face and size; the act checks that
            // before it writes the new choice.
            FontChoice& font = s.shell.values.ChosenFont;
            EXPECT_EQ(font.Face, before.Face);
            EXPECT_EQ(font.Size, before.Size);
            font = {"Courier", c.size, true, false, true};
        };
        rig.answer(c.window, chosen);
        rig.click(c.id);
        EXPECT_EQ(rig.shown.back().caption, c.title);
        const FontEntry& e = f.session.fonts[c.entry];
        EXPECT_EQ(e.Face, "Courier");
        EXPECT_EQ(e.Size, c.stored) << c.size;
        // Flags are stored as -1 for true and 0 for false.
        EXPECT_EQ(e.Bold, -1);
        EXPECT_EQ(e.Italic, 0);
        EXPECT_EQ(e.Underline, -1);
        // Only the look of the entry changes; its label stays as it was.
        EXPECT_EQ(e.Label, before.Label);
    }
    EXPECT_EQ(rig.drawnViews(), (std::vector<ViewId>{12, 12, 12}));

    // The grid views take the grid font.
    PI_InitGrid(f.session, 1, 1, 0, false);
    PI_SetGridColumn(f.session, 1, "Team", 0, 10);
    EXPECT_EQ(f.session.output.grid.NormalFont.Face, "Courier");
    // The 9.4 chosen above reaches the grid as 9, so the grid reads the stored entry and not the
    // window's choice.
    EXPECT_EQ(f.session.output.grid.NormalFont.Size, 9);

    // Cancel, and a size no entry holds, change nothing and draw nothing.
    WindowAnswer cancelled{0};
    cancelled.act = [](Session& s) { s.shell.values.ChosenFont.Size = 30; };
    rig.answer(kGridFontWindow, cancelled);
    WindowAnswer huge{1};
    huge.act = [](Session& s) { s.shell.values.ChosenFont.Size = 1e9; };
    rig.answer(kGridFontWindow, huge);
    rig.click("id_EditFontsGrid");
    rig.click("id_EditFontsGrid");
    EXPECT_EQ(f.session.fonts[kScreenGridFont].Size, 9);
    // Still the three draws of the accepted choices. The size of 1e9 would not fit the 16-bit
    // range of the sizes compared here, and it is dropped without a message.
    EXPECT_EQ(rig.drawn.size(), 3u);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(FormulaCommands, EditingTheCurrentFormulaAndCancellingPutsItBack) {
    FormulaRig f;
    WindowAnswer refused{0};
    refused.act = [](Session& s) { s.formulas.CurrentFormula.Weights[1] = 12; };  // a refused Save As
    f.rig.answer(kFormulaEditor, refused);
    f.rig.click("id_EditCurrentFormula");
    EXPECT_EQ(f.captions(), (std::vector<std::string>{"frmEditFormula Edit Formula:  ALPHA"}));
    // The window had changed the weight from 100 to 12 in the working formula itself, so a cancel
    // has to restore the record and not merely skip the save.
    EXPECT_EQ(f.s.formulas.CurrentFormula.Weights[1], 100);
    EXPECT_TRUE(f.rig.drawn.empty());

    f.editor(true, [](FormulaEditorState& e) { e.database.click(1, true, {}); });
    f.rig.click("id_EditCurrentFormula");
    // Method 1 in a formula is season to date, and the database caption has to follow the saved
    // formula at once.
    EXPECT_EQ(f.s.formulas.CurrentFormula.DataMethod, 1);
    EXPECT_EQ(f.s.season.FMD_Database, "All Games Season To Date");
    EXPECT_EQ(f.s.shell.FormulaAnchor, "ALPHA");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
}

TEST(FormulaCommands, TheTunerCommandWaitsForItsWindowAndRedrawsEvenWhenCancelled) {
    FormulaRig f;
    EXPECT_FALSE(hasToolCommand(f.s, "ID_Tweak"));
    f.rig.addWindow(kFormulaTuner);
    EXPECT_TRUE(hasToolCommand(f.s, "ID_Tweak"));
    f.rig.answer(kFormulaTuner, {0});
    f.rig.click("ID_Tweak");
    // Unlike a cancelled edit, a cancelled tuner still draws the view again.
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{12}));
    EXPECT_EQ(f.s.shell.FormulaAnchor, "ALPHA");
}

TEST(FormulaCommands, AnalyzingAllFormulasStopsAtTheFirstStoppedTestAndShowsTheList) {
    FormulaRig f;
    std::vector<int16_t> tested;
    f.s.shell.commandHooks.UT_TestFormula = [&](Session& s, int16_t position, bool& stopped, bool) {
        tested.push_back(position);
        FMS_ReadFormula(s, s.formulas.FormulaNames[static_cast<size_t>(position)]);
        stopped = position == 2;
    };
    f.rig.click("id_AutoAnalyze");
    // Position 2 reports a stop, so the later formulas in the list are not tested, but the list is
    // still shown.
    EXPECT_EQ(tested, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(f.s.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_EQ(f.s.season.FMD_Database, "Rolling Average of Last 05 Games");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{view::FormulaList}));
    EXPECT_EQ(f.s.shell.CurrentView, view::FormulaList);
    EXPECT_EQ(f.s.shell.FormulaListKey, 1);
    EXPECT_EQ(f.s.shell.FormulaListOrder, 0);

    // An anchor is set first to show that the upload command clears it before it draws the list.
    f.s.shell.FormulaAnchor = "BETA";
    f.rig.click("id_UploadFormula");
    EXPECT_EQ(f.s.shell.FormulaAnchor, "");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{view::FormulaList, view::FormulaList}));
}

TEST(UtilityCommands, TheScramblerTestAndTheCommandsThatWaitForTheirWindows) {
    ShellFixture f;
    CommandRig rig(f.session);
    rig.click("id_UtilsTest");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    // The expected text comes from the same function, so this checks what the box shows, the
    // scrambled text followed by the plain one, and not the scrambling itself.
    const std::string scrambled = FN_Scramble("Zembra test", "");
    EXPECT_EQ(f.ui.boxes[0].text, scrambled + " Zembra test");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::OkOnly);

    for (const char* id : {"id_UtilOldStatEditor", "id_UtilEditRawStatFiles", "id_UtilImportASCIISchedules",
                           "id_AddIn1", "id_Tarnwell"})
        EXPECT_FALSE(hasToolCommand(f.session, id)) << id;
    for (const char* w : {"frmOldStatEditor", "frmRawEdit", "frmMarvane", "frmTarnwell"}) rig.addWindow(w);
    int imports = 0;
    // The import needs this procedure and not a window, so it is set here apart from the windows
    // above.
    f.session.shell.commandHooks.SCH_ImportSchedule = [&](Session&) { ++imports; };
    rig.click("id_UtilImportASCIISchedules");
    EXPECT_EQ(imports, 1);

    // The old stat editor's changes reload everything; the wizard leaves no view.
    MD_Switch(f.session, 12);
    rig.answer("frmOldStatEditor", {0});
    rig.click("id_UtilOldStatEditor");
    EXPECT_TRUE(rig.drawn.empty());
    // Both values start at 9 so that the reset is visible: one must end at 0 and the other at -1.
    f.session.wizard.WizardSampleWeeks = 9;
    f.session.wizard.WizardSampledWeeks = 9;
    rig.click("id_AddIn1");
    EXPECT_EQ(f.session.shell.CurrentView, view::None);
    EXPECT_EQ(f.session.wizard.WizardSampleWeeks, 0);
    EXPECT_EQ(f.session.wizard.WizardSampledWeeks, -1);
    rig.click("id_Tarnwell");
    EXPECT_EQ(rig.shownNames(),
              (std::vector<std::string>{"frmOldStatEditor", "frmMarvane", "frmTarnwell"}));

    // Pro hockey imports no schedules.
    ShellFixture hockey(Edition::PH);
    CommandRig other(hockey.session);
    // The procedure is set here too, so an import count still at 1 shows that the edition's
    // profile stops the command.
    hockey.session.shell.commandHooks.SCH_ImportSchedule = [&](Session&) { ++imports; };
    other.click("id_UtilImportASCIISchedules");
    EXPECT_EQ(imports, 1);
    EXPECT_TRUE(runsNothing(hockey.session.profile, "id_UtilImportASCIISchedules"));
}
