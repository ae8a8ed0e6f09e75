/*
 * Carries out the formula commands: create, edit, tune and delete, along with the working formula
 * that the views are computed from. The editor works directly on s.formulas.CurrentFormula, so
 * callers pass kept, the record to go back to when the user cancels or a write fails. An accepted
 * edit goes to disk through writeEditedFormula first, and only then does makeWorkingFormula apply
 * it.
 */
#include "shell/formula_actions.h"

#include "formulas/consensus_upkeep.h"
#include "formulas/formula_editor.h"
#include "formulas/formula_files.h"
#include "season/edition_profile.h"
#include "season/file_io.h"
#include "season/guard.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/load_sequence.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

void warn(Session& s, const std::string& text) { s.ui().msgBox(text, platform::mb::Exclamation, "Zembra"); }

std::string formulaFile(const Session& s, const std::string& name) {
    return formulaFilePath(s.season.DataDir, s.profile, name);
}

// The editor shows each parameter to three decimals and saves it so even
// when the user leaves it alone: that is no change of the user's.
FormulaRecord asTheEditorShowsIt(const Session& s, FormulaRecord f) {
    // Parameters are counted from 1, so index 0 of Weights is left alone. The record is passed by
    // value and the caller's own copy keeps its full precision.
    for (int i = 1; i <= s.profile.FormulaParamCount; ++i)
        f.Weights[static_cast<size_t>(i)] = EditFormula_UntouchedValue(f.Weights[static_cast<size_t>(i)]);
    return f;
}

}  // namespace

FormulaRecord newFormulaRecord(const FormulaRecord& working, const std::string& name, const EditionProfile& p,
                               const platform::CivilTime& today) {
    // Starting from the working record carries over whatever is not reset below. The weights are
    // all cleared first, because the defaults that follow fill in only a few of them.
    FormulaRecord f = working;
    f.Name = name;
    for (int i = 1; i <= p.FormulaParamCount; ++i) f.Weights[static_cast<size_t>(i)] = 0;
    f.Weights[static_cast<size_t>(p.LowerWindowParam)] = 1.0;
    f.Weights[static_cast<size_t>(p.UpperWindowParam)] = 10.0;
    f.Weights[static_cast<size_t>(p.HomeAdvantageParam)] = 3.0;
    // A BlowoutParam of 0 means the edition has no such parameter.
    if (p.BlowoutParam != 0) f.Weights[static_cast<size_t>(p.BlowoutParam)] = 20.0;
    f.Weights[static_cast<size_t>(p.SpreadMultiplierParam)] = 1.0;
    f.DataMethod = 1;
    f.DataValue = 0;
    f.Comment.clear();
    f.LastModified = shortDateText(today.year, today.month, today.day);
    f.AnalyzeDate.clear();
    f.ResultSU = f.ResultATS = f.ResultOU = {};
    f.ReadFailed = false;
    return f;
}

void makeWorkingFormula(Session& s) {
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    IN_Formula_Control(s);
    // Only here does the anchor move to the current formula's name; restoreWorkingFormula leaves
    // it as it was.
    s.shell.FormulaAnchor = s.formulas.CurrentFormula.Name;
}

void restoreWorkingFormula(Session& s, const FormulaRecord& kept) {
    s.formulas.CurrentFormula = kept;
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    IN_Formula_Control(s);
}

void readBackWorkingFormula(Session& s, const FormulaRecord& kept) {
    // A record that failed to read, a name that is no valid formula name or a missing file is not
    // read again. In those cases, and when the read itself fails, kept is put back whole.
    const bool onDisk = !kept.ReadFailed && FMS_ValidFormulaName(kept.Name) &&
                        formulaFileExists(s.season.DataDir, s.profile, kept.Name);
    if (!onDisk || !FMS_ReadFormula(s, kept.Name)) s.formulas.CurrentFormula = kept;
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
}

// Saves CurrentFormula in one of three ways: a changed name makes a new file, a record that could
// not be read is written whole, and otherwise the changes are merged into the file. kept is what
// to go back to, opened the baseline that shows what the user changed. On each failure kept is the
// working formula again when this returns false.
bool writeEditedFormula(Session& s, const FormulaRecord& kept, const FormulaRecord& opened) {
    FormulaRecord& f = s.formulas.CurrentFormula;
    // A copy is needed because restoreWorkingFormula overwrites the record f refers to. A name
    // that differs only in case still counts as the same formula.
    const FormulaRecord edited = f;
    if (!iequals(edited.Name, opened.Name)) {
        // A new name is a new file, never another program's formula.
        const FormulaCreate made = createFormulaFile(s, s.ui(), edited, kFormulaExistsMessage);
        if (made == FormulaCreate::Written) return true;
        restoreWorkingFormula(s, kept);
        if (made == FormulaCreate::Failed) warn(s, kInvalidFormulaNameMessage);
        return false;
    }
    if (opened.ReadFailed) {
        // The user's record replaces the damaged file whole.
        std::string name = edited.Name;
        // The writer can change name to that of the file it really wrote, so success means both a
        // true result and an unchanged name.
        const bool written = FMS_WriteFormula(s, name);
        if (written && name == edited.Name) return true;
        // Only a file the writer fell back to is removed; a formula the
        // user named like the fallback stays.
        if (written) removeFile(formulaFile(s, name));
        restoreWorkingFormula(s, kept);
        warn(s, kInvalidFormulaNameMessage);
        return false;
    }
    // Only what the user changed goes onto the file as it stands.
    FormulaRecord written;
    const bool updated = updateFormulaFile(
        s, s.ui(), edited.Name,
        [&](FormulaRecord& onDisk) -> std::optional<std::string> {
            applyFormulaChanges(onDisk, opened, edited, false);
            return std::nullopt;
        },
        &written);
    if (!updated) {
        restoreWorkingFormula(s, kept);
        return false;
    }
    // The merged record becomes the current one, including values that were changed on disk while
    // the editor was open.
    f = written;
    return true;
}

bool showFormulaEditor(Session& s, int16_t mode, const std::string& caption) {
    s.formulas.FormulaEditMode = mode;
    platform::DialogProtocol& d = s.ui().dialog;
    // Cleared before the window opens, so that closing it without a result counts as a cancel.
    d.DialogResult = 0;
    showWindow(s, kFormulaEditor, caption);
    return d.DialogResult != 0;
}

bool editFormula(Session& s, const FormulaRecord& kept) {
    // Taken before the editor opens, since the editor changes CurrentFormula in place.
    const FormulaRecord opened = s.formulas.CurrentFormula;
    if (!showFormulaEditor(s, kEditFormula, "Edit Formula:  " + opened.Name)) {
        // Nothing has been applied or written yet, so putting the record back is enough.
        s.formulas.CurrentFormula = kept;
        return false;
    }
    // The baseline is rounded as the editor rounds. A weight of 0.12345 comes back from the editor
    // as 0.123 and equals the baseline's 0.123, so it does not count as a change and the file
    // keeps 0.12345.
    if (!writeEditedFormula(s, kept, asTheEditorShowsIt(s, opened))) return false;
    makeWorkingFormula(s);
    return true;
}

// The tuner writes its result itself, onto the formula as it stands; the
// working formula is then made from what it wrote.
bool tuneFormula(Session& s, const FormulaRecord&) {
    s.ui().dialog.DialogResult = 0;
    showWindow(s, kFormulaTuner);
    // Runs whether the tuner was accepted or cancelled, since its DialogResult is not consulted.
    makeWorkingFormula(s);
    return true;
}

std::optional<std::string> askNewFormulaName(Session& s, bool pointAllowed) {
    platform::Ui& ui = s.ui();
    if (ui.getInput("Enter the name of the formula to create below.", "") == 0) return std::nullopt;
    const std::string name = upper(trim(ui.dialog.InputText));
    if (name.empty()) return std::nullopt;
    const bool fileName = FMS_ValidFormulaName(name);
    bool refused = false;
    // Both tests run before the function gives up, so a name with a point that also exists brings
    // two messages. The file is looked for only under a valid name, since the name becomes part of
    // a path.
    if (!fileName || (!pointAllowed && name.find('.') != std::string::npos)) {
        warn(s, kInvalidFormulaNameMessage);
        refused = true;
    }
    if (fileName && formulaFileExists(s.season.DataDir, s.profile, name)) {
        warn(s, "The Formula Name already exists.");
        refused = true;
    }
    if (refused) return std::nullopt;
    return name;
}

bool createFormula(Session& s, const std::string& name, const FormulaRecord& kept) {
    FormulaState& fs = s.formulas;
    fs.CurrentFormula = newFormulaRecord(kept, name, s.profile, s.services.clock.today());
    // The file is made before the editor opens, which claims the name; each way out below that
    // gives up has to remove it again.
    const FormulaCreate made = createFormulaFile(s, s.ui(), fs.CurrentFormula, "The Formula Name already exists.");
    if (made != FormulaCreate::Written) {
        restoreWorkingFormula(s, kept);
        if (made == FormulaCreate::Failed) warn(s, kInvalidFormulaNameMessage);
        return false;
    }
    const FormulaRecord opened = fs.CurrentFormula;
    const std::string file = formulaFile(s, name);
    if (!showFormulaEditor(s, kCreateFormula, "Create New Formula:  " + name)) {
        removeFile(file);
        fs.CurrentFormula = kept;
        return false;
    }
    if (!writeEditedFormula(s, kept, asTheEditorShowsIt(s, opened))) {
        // writeEditedFormula has already put kept back, so only the new file is left to remove.
        removeFile(file);
        return false;
    }
    makeWorkingFormula(s);
    MD_Refresh(s);
    return true;
}

bool deleteFormula(Session& s, int32_t position, const std::string& refusal) {
    FormulaState& fs = s.formulas;
    if (position < 1 || position > fs.FormulaCount) return false;
    const std::string name = upper(trim(fs.FormulaNames[static_cast<size_t>(position)]));
    // Both names are trimmed and put in upper case, so spacing or case cannot hide that this is
    // the working formula, which must not be deleted.
    if (name == upper(trim(fs.CurrentFormula.Name))) {
        warn(s, refusal);
        return false;
    }
    platform::Ui& ui = s.ui();
    if (ui.yesNo("Are you sure you want to delete formula " + name + "?", "Zembra") != 1) return false;
    const std::string file = formulaFile(s, name);
    // The name is checked first, so that removeFile is not reached with a path built from an
    // invalid name.
    if (!FMS_ValidFormulaName(name) || !removeFile(file)) {
        warn(s, "Zembra cannot delete the formula file " + file);
        return false;
    }
    ui.msgBox("Formula Deleted.", platform::mb::Information, "Zembra");
    IN_Formula_Control(s);
    // This comes last, once the file is gone, so a formula that could not be deleted keeps its
    // place in the consensus. The deletion itself stands, and the result is true whatever happens
    // in the guarded step.
    runGuarded(ui, [&] { UT_RemoveFromConsensus(s, name); }, errorOccurredIn("UT_RemoveFromConsensus"));
    return true;
}

}  // namespace zb
