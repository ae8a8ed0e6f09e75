/*
 * Turns the wizard's regression into a formula file and makes formulas current.
 * Marvane_BuildFormula writes the scratch file and the result rows, Marvane_FindBettingWindow
 * reads that file back to find the limits, and fillWindowRows puts them into the last two rows,
 * from which Marvane_SaveFormula takes its text. These steps need that order, as each works on
 * what the one before left in s.marvane or on disk. Marvane_Leave ends the sequence by removing
 * the scratch file.
 */
#include "tuning/wizard_formula.h"

#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/load_sequence.h"
#include "tuning/wizard_betting.h"
#include "tuning/wizard_sample.h"
#include "tuning/wizard_select.h"

namespace zb {

namespace {

constexpr const char* kFormulaTitle = "MARVANE";

// Right-aligns the text; one already as wide as `width` is kept whole.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string scratchPath(Session& s) {
    return wizardScratchFile(s, kScratchFormulaFile);
}

// "#####.##" leaves nothing of a zero: the reader needs a number there.
std::string scratchWeightText(float w) {
    std::string t = formatNumber(w, "#####.##");
    return t.empty() ? "0" : t;
}

std::string pickCountText(int16_t n) {
    return trim(formatNumber(n, "##0"));
}

}  // namespace

std::array<int32_t, 2> wizardMethodLines(const SeasonDb& db) {
    const DatabaseMethod& d = db.FMD_Data_Def;
    // The file's method codes are not the database's own numbers: methods 1, 2, 3 and 4 are
    // written as 3, 1, 2 and 4. Method 1 is stored with its start date, methods 3 and 4 with their
    // number of games.
    switch (d.Current_Method) {
        case 1:
            return {3, db.RangeStartDate};
        case 2:
            return {1, 0};
        case 3:
            return {2, d.Number_Of_Games};
        case 4:
            return {4, d.Number_Of_Games};
        default:
            return {0, 0};
    }
}

std::string wizardComment(const WizardState& m) {
    std::string c = "Created By Marvane, ";
    c += m.target == kSides ? "Optimized for Sides, " : "Optimized for Totals, ";
    c += "Sample Size = " + pickCountText(m.weeksChoice) + ", ";
    // Each selection mode keeps its own count of stats, so the count must be taken from the mode
    // in force.
    if (m.statMode == StatMode::Automatic)
        c += "Automatic Stat Selection, " + pickCountText(m.WizardPickCount);
    else
        c += "Manual Stat Selection, " + pickCountText(m.manualPickCount);
    return c + " Stats";
}

std::vector<std::string> wizardHeaderLines(const Session& s) {
    const auto [code, value] = wizardMethodLines(s.season);
    const platform::CivilTime today = s.services.clock.today();
    // Labels and values alternate and "Parms:" comes last, because the unlabelled parameter lines
    // are appended straight after it.
    return {"Data Method:", std::to_string(code),     "Data Value:", std::to_string(value),
            "Comment:",     wizardComment(s.marvane), "Date:",       shortDateText(today.year, today.month, today.day),
            "Parms:"};
}

std::string scratchFormulaText(const std::vector<std::string>& header, const RegressionResult& r) {
    std::vector<std::string> lines = header;
    // All 32 weights are written, those of stats not chosen as 0, since a parameter is known only
    // by its position.
    for (int s = 1; s <= kWizardStats; ++s) lines.push_back(scratchWeightText(r.weights[static_cast<size_t>(s)]));
    lines.push_back(generalText(r.homeAdvantage, 7));
    lines.push_back(generalText(r.multiplier, 7));
    lines.push_back("1");
    lines.push_back("7");
    return joinCrLf(lines);
}

std::string savedFormulaText(const std::vector<std::string>& header, const WizardState& m) {
    std::vector<std::string> lines = header;
    for (int s = 1; s <= kWizardStats; ++s)
        lines.push_back(formatNumber(m.WizardWeights[static_cast<size_t>(s)], "###0.00"));
    const size_t rows = m.WizardResultRows.size();
    // With K = 8 there are 13 rows, and the last four, 9 to 12, are the home advantage, the
    // multiplier and the two limits. The limits are blank lines unless fillWindowRows has run.
    // With fewer than four rows, those present are written.
    for (size_t row = rows >= 4 ? rows - 4 : 0; row < rows; ++row) lines.push_back(m.WizardResultRows[row].value);
    return joinCrLf(lines);
}

std::vector<WizardResultRow> wizardResultRows(const WizardState& m, const RegressionResult& r) {
    const int K = m.WizardStatCount;
    // Entry 0 stays unused so that row q belongs to the q-th chosen stat; K = 8 gives entries 0 to
    // 12.
    std::vector<WizardResultRow> rows(static_cast<size_t>(K) + 5);
    for (int q = 1; q <= K; ++q) {
        // Stats are numbered from 1 but their names are stored from 0, hence stat - 1 for the name
        // and plain stat for the weight.
        const int16_t stat = m.WizardStats[static_cast<size_t>(q)];
        rows[static_cast<size_t>(q)] = {m.WizardParamNames[static_cast<size_t>(stat - 1)],
                                        padded(formatNumber(r.weights[static_cast<size_t>(stat)], "##0.00"), 6) + "%"};
    }
    rows[static_cast<size_t>(K) + 1] = {"Home Field Adv.", padded(formatNumber(r.homeAdvantage, "##0.000"), 7)};
    rows[static_cast<size_t>(K) + 2] = {"Point Spread Mult.", padded(formatNumber(r.multiplier, "##0.000"), 7)};
    return rows;
}

void fillWindowRows(WizardState& m) {
    const size_t K = static_cast<size_t>(m.WizardStatCount);
    // Only ever grows the rows, so the stat, home advantage and multiplier rows already there are
    // kept.
    if (m.WizardResultRows.size() < K + 5) m.WizardResultRows.resize(K + 5);
    m.WizardResultRows[K + 3] = {"Lower Line Diff.", formatNumber(m.lowerLineDiff, "##0.0")};
    m.WizardResultRows[K + 4] = {"Upper Line Diff.", formatNumber(m.upperLineDiff, "##0.0")};
}

std::vector<WizardResultRow> wizardResultGrid(const WizardState& m) {
    std::vector<WizardResultRow> grid;
    for (int s = 1; s <= kWizardStats; ++s)
        grid.push_back(
            {m.WizardParamNames[static_cast<size_t>(s - 1)], generalText(m.WizardWeights[static_cast<size_t>(s)], 7)});
    const size_t K = static_cast<size_t>(m.WizardStatCount);
    // The names of the four closing parameters follow the 32 stat names, at entries 32 to 35.
    // Their values are in rows K + 1 to K + 4 and show as empty text while the rows are not there
    // yet.
    for (size_t k = 1; k <= 4; ++k)
        grid.push_back({m.WizardParamNames[kWizardStats - 1 + k],
                        K + k < m.WizardResultRows.size() ? m.WizardResultRows[K + k].value : std::string()});
    return grid;
}

bool Marvane_BuildFormula(Session& s) {
    WizardState& m = s.marvane;
    const RegressionResult r = buildWizardRegression(m.sample, m.WizardStats, m.WizardStatCount);
    if (!r.built()) {
        s.ui().msgBox(regressionFailureText(r.failure == RegressionResult::Failure::Multiply),
                      platform::mb::Exclamation, "Marvane");
        return false;
    }
    const std::string path = scratchPath(s);
    if (!writeFileAtomic(path, scratchFormulaText(wizardHeaderLines(s), r))) {
        s.ui().msgBox("Unable to write Marvane file: " + path, platform::mb::Exclamation, "Marvane");
        return false;
    }
    // Taken over only once the file is written, so a failed regression or write leaves the earlier
    // weights and rows as they were.
    m.WizardWeights = r.weights;
    m.WizardResultRows = wizardResultRows(m, r);
    return true;
}

bool Marvane_FindBettingWindow(Session& s) {
    WizardState& m = s.marvane;
    WizardRequests& w = s.wizard;
    bool found = false;
    {
        // The inner braces end the request before the limits are copied out. An unreadable scratch
        // file returns from here with the wizard's earlier limits untouched.
        WizardRequestScope request(w, wizard::BettingWindow);
        w.WizardTarget = m.target;
        if (!FMS_ReadFormulaFile(s, scratchPath(s), kScratchFormulaName)) return false;
        // WizardSampleWeeks goes in by reference and comes back as the number of dates tallied.
        // The target is passed on as the kind, which keeps the tally and the search on the same
        // bet.
        found = MV_GetBettingWindow(s, w.WizardSampleWeeks, w.WizardTarget);
    }
    // Copied even when the tally failed; the return value alone tells the two cases apart.
    m.lowerLineDiff = w.LowerLineDiff;
    m.upperLineDiff = w.UpperLineDiff;
    return found;
}

void Marvane_ActivateFormula(Session& s, const std::string& name) {
    const std::string current = upper(name);
    s.formulas.CurrentFormula.Name = current;
    // The request lives to the end of the function, so the SetFormula request covers the reading
    // and all three calls after it.
    WizardRequestScope request(s.wizard, wizard::SetFormula);
    FMS_ReadFormula(s, current);
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    IN_Formula_Control(s);
}

bool Marvane_SaveFormula(Session& s, const std::string& name) {
    auto refuse = [&s](const std::string& text) {
        s.ui().msgBox(text, platform::mb::Exclamation, kFormulaTitle);
        return false;
    };
    const std::string exists = "The formula name you selected already exists.\rPlease enter another name.";
    const bool valid = FMS_ValidFormulaName(name);
    const std::string& dir = s.season.DataDir;
    // The scratch name is refused because Marvane_Leave recognises the scratch formula by name
    // alone and would take a user's formula of that name for it. The folder is searched only for a
    // valid name.
    if (valid && (iequals(name, kScratchFormulaName) || formulaFileExists(dir, s.profile, name))) return refuse(exists);
    // Asked before the general validity refusal, so that an empty name gets its own message.
    if (name.empty()) return refuse("You did not enter a formula name.\rPlease try again.");
    if (!valid) return refuse("The filename is not valid.");
    // The name is looked at again under the folder's lock: another program
    // may have saved a formula of that name since.
    bool taken = false;
    // Built before the lock is taken, so the lock covers just the second look and the write.
    const std::string text = savedFormulaText(wizardHeaderLines(s), s.marvane);
    const std::optional<bool> written = underSaveLock(dir, s.ui(), [&](platform::Ui&) {
        taken = formulaFileExists(dir, s.profile, name);
        return !taken && writeFileAtomic(joinPath(dir, name + "." + s.profile.FormulaExt), text);
    });
    // No value means that the write was never tried under the lock; false means that the name was
    // taken or the write failed, which `taken` tells apart.
    if (!written) return refuse("The formula was not saved: " + anotherProgramSavingText(dir));
    if (taken) return refuse(exists);
    if (!*written) return refuse("The filename is not valid.");
    // The file has to be on disk first, since activation reads the formula back by its name.
    Marvane_ActivateFormula(s, name);
    // If the wizard goes on and makes the scratch formula current again, leaving it then returns
    // to this saved formula.
    s.marvane.returnFormula = s.formulas.CurrentFormula;
    s.ui().msgBox("Your new formula has been saved.  When you go back to\rZembra, the formula will be ready to use!",
                  platform::mb::OkOnly, kFormulaTitle);
    return true;
}

void Marvane_Leave(Session& s) {
    WizardState& m = s.marvane;
    // The scratch file goes even when another formula is current; the rest is needed only while
    // the scratch formula is.
    if (const std::string scratch = scratchPath(s); !scratch.empty()) removeFile(scratch);
    if (!iequals(s.formulas.CurrentFormula.Name, kScratchFormulaName)) return;
    WizardRequestScope request(s.wizard, wizard::SetFormula);
    const std::string& name = m.returnFormula.Name;
    // The file is preferred to the copy kept in the wizard. The copy steps in when it has no name,
    // its file is gone or the reading fails.
    if (name.empty() || !formulaFileExists(s.season.DataDir, s.profile, name) || !FMS_ReadFormula(s, name))
        s.formulas.CurrentFormula = m.returnFormula;
    s.season.ForceRebuild = -1;
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    IN_Formula_Control(s);
}

}  // namespace zb
