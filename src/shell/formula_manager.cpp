/*
 * Runs a modal loop over the list window, whose answer comes back in DialogResult and whose chosen
 * row in DialogMode. Between rounds a local copy of the working formula is the fallback: it is put
 * back into CurrentFormula before each answer is acted on, and replaced when an edited or new
 * formula is saved. The loop ends on cancel, on a successful activation or when the formula list
 * is empty.
 */
#include "shell/formula_manager.h"

#include "formulas/formula_files.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/formula_actions.h"
#include "shell/load_sequence.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

enum ListAnswer { Cancel = 0, Activate = 1, Modify = 2, Delete = 3, Add = 4 };

// The manager's copy is the working formula it falls back to; it moves on
// with every formula saved. True when the manager ends.
bool act(Session& s, int32_t answer, int32_t row, FormulaRecord& copy) {
    FormulaState& fs = s.formulas;
    // FormulaNames is read from 1, so row 0, which the loop sets before the window opens, means
    // that no formula was chosen.
    const bool listed = row >= 1 && row <= fs.FormulaCount;
    switch (answer) {
        case Cancel:
            FMS_ApplyDataMethod(s, s.shell.CurrentView);
            IN_Formula_Control(s);
            return true;
        case Activate:
            if (!listed) return false;
            if (!FMS_ReadFormula(s, fs.FormulaNames[static_cast<size_t>(row)])) {
                // The failed read may have changed CurrentFormula, so the copy is put back before
                // the list is shown again.
                restoreWorkingFormula(s, copy);
                return false;
            }
            makeWorkingFormula(s);
            MD_Refresh(s);
            return true;
        case Modify:
            if (!listed) return false;
            // A damaged file opens as what the reader left, so that saving replaces it.
            FMS_ReadFormula(s, fs.FormulaNames[static_cast<size_t>(row)]);
            if (editFormula(s, copy)) {
                MD_Refresh(s);
                copy = fs.CurrentFormula;
            }
            return false;
        case Delete:
            deleteFormula(s, row, "You cannot delete the current formula.");
            return false;
        case Add:
            if (std::optional<std::string> name = askNewFormulaName(s, true); name && createFormula(s, *name, copy))
                copy = fs.CurrentFormula;
            return false;
        default:
            return false;
    }
}

}  // namespace

void FileFormulas(Session& s) {
    FormulaState& fs = s.formulas;
    platform::DialogProtocol& d = s.ui().dialog;
    FormulaRecord copy = fs.CurrentFormula;
    for (;;) {
        if (fs.FormulaCount == 0) {
            s.ui().msgBox("There are no formula files to edit.", platform::mb::Exclamation, "Zembra");
            return;
        }
        // Cleared each round, so an answer left from the previous round cannot be acted on twice;
        // 0 reads as Cancel.
        d.DialogMode = 0;
        d.DialogResult = 0;
        showWindow(s, kFormulaList, "Formula Files");
        fs.CurrentFormula = copy;
        if (act(s, d.DialogResult, d.DialogMode, copy)) return;
    }
}

}  // namespace zb
