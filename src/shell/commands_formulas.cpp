// The commands of the Formulas, Utilities and Add-Ins menus, the formula
// manager and the formula links.
#include "formulas/formula_files.h"
#include "season/fn_text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/formula_actions.h"
#include "shell/formula_links.h"
#include "shell/formula_manager.h"
#include "shell/load_sequence.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

// The Formulas page, sorted by the record against the spread, best first.
void formulaListPage(Session& s) {
    // The anchor and the sort are set between the switch and the draw, so that the page is drawn
    // with them.
    MD_Switch(s, view::FormulaList);
    s.shell.FormulaAnchor.clear();
    s.shell.FormulaListKey = 1;
    s.shell.FormulaListOrder = 0;
    drawView(s, view::FormulaList);
}

void editCurrentFormula(Session& s) {
    // A copy is handed over, so the formula being edited stays the same even if CurrentFormula is
    // replaced meanwhile. The view is redrawn only when editFormula returns true; the tuner below
    // works the same way.
    const FormulaRecord kept = s.formulas.CurrentFormula;
    if (editFormula(s, kept)) MD_Refresh(s);
}

void tuneCurrentFormula(Session& s) {
    const FormulaRecord kept = s.formulas.CurrentFormula;
    if (tuneFormula(s, kept)) MD_Refresh(s);
}

// Every formula is tested over its own dates until a test stops; the
// working formula is current again afterwards.
void analyzeAllFormulas(Session& s) {
    const FormulaRecord kept = s.formulas.CurrentFormula;
    // Positions count from 1. A stop leaves the later formulas untested, but the steps after the
    // loop still run.
    for (int16_t i = 1; i <= s.formulas.FormulaCount; ++i) {
        bool stopped = false;
        s.shell.commandHooks.UT_TestFormula(s, i, stopped, false);
        if (stopped) break;
    }
    // Restored before the data method is applied; otherwise that step and the page could work with
    // the formula tested last.
    s.formulas.CurrentFormula = kept;
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    formulaListPage(s);
}

// No answer is read from the window, so the view is redrawn however it was closed.
void batchTuner(Session& s) {
    showWindow(s, "frmTarnwell");
    MD_Refresh(s);
}

void oldStatEditor(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    // Cleared first, so that the answer of an earlier dialog cannot start the reload below.
    d.DialogResult = 0;
    showWindow(s, "frmOldStatEditor");
    if (d.DialogResult == 0) return;
    s.ui().setHourglass(true);
    IN_Main(s);
    MD_Refresh(s);
    s.ui().setHourglass(false);
}

// The view is switched off before the window opens, and the two week counts start out unequal, 0
// against -1. The formulas are listed again once showWindow returns.
void formulaWizard(Session& s) {
    MD_Switch(s, view::None);
    s.wizard.WizardSampleWeeks = 0;
    s.wizard.WizardSampledWeeks = -1;
    showWindow(s, "frmMarvane");
    FMS_ListFormulas(s);
}

// The password scrambler's self-test.
void scramblerTest(Session& s) {
    // The box shows the scrambled text followed by what unscrambling it gives; the code compares
    // nothing, so the user judges the result.
    const std::string scrambled = FN_Scramble("Zembra test", "");
    s.ui().msgBox(scrambled + " " + FN_Unscramble(scrambled, ""), platform::mb::OkOnly, "Zembra");
}

}  // namespace

void registerFormulaCommands(Session& s) {
    registerToolCommand(s, "id_FileFormulas", FileFormulas, needs({kFormulaList, kFormulaEditor}));
    registerToolCommand(s, "id_UploadFormula", formulaListPage, needs({}, {view::FormulaList}));
    registerToolCommand(s, "id_Tarnwell", batchTuner, needs({"frmTarnwell"}));
    registerToolCommand(s, "ID_Tweak", tuneCurrentFormula, needs({kFormulaTuner}));
    registerToolCommand(s, "id_EditCurrentFormula", editCurrentFormula, needs({kFormulaEditor}));
    // The action calls the test hook without checking it, so hasTestFormula has to hold as well as
    // the page being registered.
    registerToolCommand(s, "id_AutoAnalyze", analyzeAllFormulas, allOf(needs({}, {view::FormulaList}), hasTestFormula));
    registerFormulaLinks(s);
}

void registerUtilityCommands(Session& s) {
    registerToolCommand(s, "id_UtilOldStatEditor", oldStatEditor, needs({"frmOldStatEditor"}));
    registerWindowCommand(s, "id_UtilEditRawStatFiles", "frmRawEdit");
    registerToolCommand(
        s, "id_UtilImportASCIISchedules", [](Session& s) { s.shell.commandHooks.SCH_ImportSchedule(s); },
        [](const Session& s) { return static_cast<bool>(s.shell.commandHooks.SCH_ImportSchedule); });
    registerToolCommand(s, "id_AddIn1", formulaWizard, needs({"frmMarvane"}));
    registerToolCommand(s, "id_UtilsTest", scramblerTest);
}

}  // namespace zb
