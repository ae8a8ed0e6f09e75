#pragma once
// The formula wizard's formula files: the scratch formula "Marvane.pff"
// that each regression writes into the wizard's own folder and the
// betting-window step makes current,
// the formula saved under the user's name and made current, and the
// formula put back when the wizard is left without a save. Both files are
// in the formula layout without test results, 45 lines: "Data Method:",
// the method, "Data Value:", its value, "Comment:", the comment, "Date:",
// today, "Parms:", the 32 stat weights, the home advantage, the spread
// multiplier and the lower and upper betting window.

#include <array>
#include <string>
#include <vector>

#include "tuning/wizard_regression.h"

namespace zb {

struct SeasonDb;
struct Session;

inline constexpr const char* kScratchFormulaFile = "Marvane.pff";
inline constexpr const char* kScratchFormulaName = "marvane";

// The method code and value lines for the database method in force.
std::array<int32_t, 2> wizardMethodLines(const SeasonDb& db);
// "Created By Marvane, Optimized for Sides, Sample Size = 17, ..."
std::string wizardComment(const WizardState& m);
// The nine header lines, dated today.
std::vector<std::string> wizardHeaderLines(const Session& s);

// The scratch file: weights "#####.##", the home advantage and multiplier
// as plain numbers, then the window 1 to 7 the tally runs inside.
std::string scratchFormulaText(const std::vector<std::string>& header, const RegressionResult& r);
// The saved file: weights "###0.00", then the value texts of the last
// four result rows.
std::string savedFormulaText(const std::vector<std::string>& header, const WizardState& m);

// Rows 1..K + 2 of the results: the chosen stats with their weights, the
// home advantage and the multiplier; rows K + 3 and K + 4 are left empty.
std::vector<WizardResultRow> wizardResultRows(const WizardState& m, const RegressionResult& r);
// The results page's rows K + 3 and K + 4 from the window found.
void fillWindowRows(WizardState& m);
// The 36 parameter rows the results grid shows: name and value text.
std::vector<WizardResultRow> wizardResultGrid(const WizardState& m);

// The regression of the chosen stats on the sample: on success the
// weights, result rows and scratch file; otherwise its message and false.
bool Marvane_BuildFormula(Session& s);

// The scratch formula becomes current and the betting window is found on
// it; false when it could not be read or the tally failed.
bool Marvane_FindBettingWindow(Session& s);

// The save of the typed name: refused when its file exists in any case
// (the scratch formula's name too, and a file another program saved by
// the time of the write), when empty or not a valid file name;
// otherwise written to DataDir + name + ".PFF" and made current. False
// after each refusal's message.
bool Marvane_SaveFormula(Session& s, const std::string& name);
void Marvane_ActivateFormula(Session& s, const std::string& name);

// The wizard is closed: the scratch formula goes, and when the scratch
// formula is current the formula to return to is read again.
void Marvane_Leave(Session& s);

}  // namespace zb
