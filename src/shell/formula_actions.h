#pragma once
// What the formula commands of the menus, the formula manager and the
// Formulas page's links share: a new formula's defaults, the writes of an
// edited formula, making a formula the working one, creating and deleting
// formulas.

#include <cstdint>
#include <optional>
#include <string>

#include "formulas/formula_record.h"
#include "platform/clock.h"

namespace zb {

struct EditionProfile;
struct Session;

inline constexpr const char* kFormulaEditor = "frmEditFormula";
inline constexpr const char* kFormulaList = "frmSetFormula";
inline constexpr const char* kFormulaTuner = "frmTweak";
inline constexpr const char* kTunerBackupName = "_TUNER_";

// A new formula named `name`: stat and model weights 0 but the betting
// window 1 to 10, home advantage 3, blowout limiter 20 (where the edition
// has one) and spread multiplier 1; season to date, no comment, modified
// today, never tested. The weights above the edition's parameters, the test
// method and the situation filter are those of `working`.
FormulaRecord newFormulaRecord(const FormulaRecord& working, const std::string& name, const EditionProfile& p,
                               const platform::CivilTime& today);

// Makes CurrentFormula the working formula: its database method, the
// formula selector showing it, the Formulas page scrolled to it.
void makeWorkingFormula(Session& s);

// After a failed action: `kept` is the working formula again, with its
// database method, and the selector shows it.
void restoreWorkingFormula(Session& s, const FormulaRecord& kept);

// After work that read other formulas: the working formula read back from
// its file (which that work may have updated), or `kept` when it cannot
// be, and its database method applied.
void readBackWorkingFormula(Session& s, const FormulaRecord& kept);

// Writes CurrentFormula, which the user (the editor, the tuner) changed
// from `opened`. Under its
// own name only the fields the user changed go onto the file as it
// stands, and CurrentFormula becomes the record written; under a new name
// it is a new file, refused when one of that name exists by then; over a
// damaged file it is written whole. When that fails (the formula gone, a
// write error), the user is told, any fallback file of the writer is
// removed and `kept` is restored; false.
bool writeEditedFormula(Session& s, const FormulaRecord& kept, const FormulaRecord& opened);

// Shows the formula editor on CurrentFormula; true when the user saved.
bool showFormulaEditor(Session& s, int16_t mode, const std::string& caption);

// The editor on CurrentFormula. Saved and written, it becomes the working
// formula: true. Cancelled, `kept` is current again.
bool editFormula(Session& s, const FormulaRecord& kept);

// The tuner on CurrentFormula. The tuner writes a tuned formula itself
// (only what the tuning changed, onto the formula it started from) and
// removes its own backup file; cancelled, it has put back the formula it
// opened. Either becomes the working formula: true.
bool tuneFormula(Session& s, const FormulaRecord& kept);

// Asks for the name of a formula to create: trimmed and upper case. None
// when cancelled or blank, or refused: not a name a formula file can take
// (nor, unless `pointAllowed`, one holding "."), or that of an existing
// file; each refusal that applies is shown.
std::optional<std::string> askNewFormulaName(Session& s, bool pointAllowed);

// Creates the named formula with the defaults and opens it in the editor.
// Saved, it becomes the working formula and the view is redrawn: true.
// Cancelled, its file goes and `kept` is current again.
bool createFormula(Session& s, const std::string& name, const FormulaRecord& kept);

// Deletes formula `position` of FormulaNames once the user agrees, and
// takes it out of every consensus group. The working formula is refused
// with `refusal`. True when the file was deleted.
bool deleteFormula(Session& s, int32_t position, const std::string& refusal);

}  // namespace zb
