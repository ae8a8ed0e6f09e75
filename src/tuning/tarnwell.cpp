/*
 * Prepares and runs an unattended pass of the formula tuner over a list of formulas. The formulas
 * are read onto a shelf, from which the sorted list of those still available is made; limit lists
 * and consensus groups supply the other choices. The batch then opens the tuner window for one
 * formula after another and talks to it through the session: it resets the failure fields and
 * dialog result before each window and reads them after it. The outcome it collects becomes the
 * closing message.
 */
#include "tuning/tarnwell.h"

#include <algorithm>

#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/formula_actions.h"

namespace zb {

namespace {

// Both ends are included when the step lands on them; the step must be positive or the loop would
// not end.
void addRun(TarnwellLimitList& l, int from, int to, int step) {
    for (int v = from; v <= to; v += step) l.entries.push_back(std::to_string(v));
}

// The share of element 1 in elements 1 and 2, so 6 and 4 give 0.6. The sum is made in double,
// where two large 32-bit counts can't overflow.
double fraction(const std::array<int32_t, 4>& r) {
    const double decided = static_cast<double>(r[1]) + static_cast<double>(r[2]);
    return decided == 0 ? 0 : static_cast<double>(r[1]) / decided;
}

bool tested(const FormulaRecord& f) {
    return !f.AnalyzeDate.empty() && f.DataMethod != 0;
}

float sortValue(const FormulaRecord& f, int mode, int order, size_t position, float juice) {
    // Position needs no results, so it is answered before the test for them.
    if (mode == 3) return static_cast<float>(position);
    // Order 0 sorts downwards and the others upwards, so the two signs put untested formulas first
    // either way, ahead of values within 9999 of zero.
    if (!tested(f)) return order == 0 ? 9999.0f : -9999.0f;
    switch (mode) {
        case 0:
            return static_cast<float>(fraction(f.ResultSU));
        case 1:
            // With 10 in element 1, 8 in element 2 and a juice of 1.1, the value is 10 - 8.8 =
            // 1.2.
            return static_cast<float>(f.ResultATS[1]) - juice * static_cast<float>(f.ResultATS[2]);
        case 2:
            return static_cast<float>(f.ResultOU[1] - 1.1 * f.ResultOU[2]);
        case 4:
            return static_cast<float>(fraction(f.ResultATS));
        case 5:
            return static_cast<float>(fraction(f.ResultOU));
        default:
            return 0;
    }
}

}  // namespace

TarnwellLimitList triesLimitList() {
    TarnwellLimitList l;
    // Each run starts one new step past the end of the run before, so no number appears twice.
    addRun(l, 10, 100, 10);
    addRun(l, 200, 1000, 100);
    addRun(l, 1500, 10000, 500);
    l.entries.push_back(kNoLimit);
    l.defaultEntry = kNoLimit;
    return l;
}

TarnwellLimitList minutesLimitList() {
    TarnwellLimitList l;
    addRun(l, 1, 10, 1);
    addRun(l, 15, 100, 5);
    l.entries.push_back(kNoLimit);
    l.defaultEntry = "5";
    return l;
}

TarnwellLimitList unitsLimitList() {
    TarnwellLimitList l;
    addRun(l, 5, 100, 5);
    l.entries.push_back(kNoLimit);
    l.defaultEntry = kNoLimit;
    return l;
}

TarnwellLimitList percentLimitList() {
    return {{"0.60", "0.65", "0.70", "0.75", "0.80", "0.85", "0.90", "0.95", kNoLimit}, kNoLimit};
}

FormulaShelf readFormulaShelf(Session& s) {
    FormulaShelf shelf;
    // Slot 0 is a blank, so shelf indexes match the 1-based formula numbers.
    shelf.names.assign(1, std::string());
    shelf.records.assign(1, FormulaRecord());
    for (int16_t i = 1; i <= s.formulas.FormulaCount; ++i) {
        const std::string name = s.formulas.FormulaNames[static_cast<size_t>(i)];
        const FormulaRecord* f = FMS_CachedFormula(s, name);
        shelf.names.push_back(name);
        // A formula that can't be read still takes a slot; without it the names and records would
        // fall out of step.
        shelf.records.push_back(f ? *f : failedFormulaRead(name));
    }
    return shelf;
}

std::vector<std::string> tarnwellAvailable(const FormulaShelf& shelf, int key, const std::vector<std::string>& chosen,
                                           float juice) {
    // The key packs two numbers: 401 is mode 4 in rising order, 400 the same mode falling, and 301
    // keeps shelf order.
    const int mode = key / 100, order = key % 100;
    struct Entry {
        float value;
        size_t position;
    };
    std::vector<Entry> entries;
    for (size_t i = 1; i < shelf.records.size(); ++i)
        entries.push_back({sortValue(shelf.records[i], mode, order, i, juice), i});
    // A stable sort leaves formulas of equal value in shelf order.
    std::stable_sort(entries.begin(), entries.end(), [order](const Entry& a, const Entry& b) {
        return order == 0 ? a.value > b.value : a.value < b.value;
    });
    std::vector<std::string> taken;
    for (const std::string& c : chosen) taken.push_back(lower(c));
    std::vector<std::string> list;
    for (const Entry& e : entries) {
        const FormulaRecord& f = shelf.records[e.position];
        // Formulas with DataMethod 0 drop out here, so the untested ones that remain are those
        // with an empty AnalyzeDate.
        if (f.Name == kTunerBackupName || f.DataMethod == 0) continue;
        if (std::find(taken.begin(), taken.end(), lower(f.Name)) != taken.end()) continue;
        list.push_back(shelf.names[e.position]);
    }
    return list;
}

double limitValue(const std::string& entry, double none) {
    double v = 0;
    // Text that is not a number counts as no limit, just like the entry for it.
    if (entry == kNoLimit || !parseDouble(entry, v)) return none;
    return v;
}

// Each part ends in a blank, as in "500 tries 5 minutes ". With no limit set the text is empty,
// which the batch shows as "None".
std::string tarnwellLimitsText(const TarnwellBatch& b) {
    std::string t;
    if (b.TarnwellMaxTries != kNoTriesLimit) t += std::to_string(b.TarnwellMaxTries) + " tries ";
    if (b.TarnwellMaxMinutes != kNoMinutesLimit) t += std::to_string(b.TarnwellMaxMinutes) + " minutes ";
    const float percent = b.minPercent();
    if (b.percentLimitOn && percent != kNoScoreLimit) t += generalText(percent, 7) + " percent ";
    if (b.unitsLimitOn && b.TarnwellMinUnits != kNoScoreLimit) {
        if (percent > 0 && percent < 99999999) t += "and ";
        t += generalText(b.TarnwellMinUnits, 7) + " units ";
    }
    return t;
}

std::vector<std::string> consensusGroupEntries(const ConsensusData& c) {
    std::vector<std::string> entries;
    for (int n = 1; n <= kConsensusGroups; ++n)
        entries.push_back(
            left("Consensus Group " + std::to_string(n) + ":  " + c.ConsensusNames[static_cast<size_t>(n)], 40));
    return entries;
}

// No value means a group number out of range or fewer than two members; an empty list means a
// valid group none of whose members is among the current formulas.
std::optional<std::vector<std::string>> consensusGroupFormulas(const Session& s, int group) {
    if (group < 1 || group > kConsensusGroups) return std::nullopt;
    const ConsensusGroup& g = s.consensus.ConsensusGroups[static_cast<size_t>(group)];
    if (memberCount(g) < 2) return std::nullopt;
    std::vector<std::string> names;
    for (size_t m = 1; m < g.size(); ++m)
        if (s.formulas.positionOf(g[m].Name) != 0) names.push_back(g[m].Name);
    return names;
}

TarnwellOutcome runTarnwellBatch(Session& s, const std::vector<std::string>& names, const std::string& limitsText,
                                 const TarnwellHooks& hooks) {
    TarnwellOutcome o;
    TuningState& t = s.tuning;
    platform::Ui& ui = s.ui();
    // This flag is shared with the rest of the session: clearing it while a window is open ends
    // the batch, and the loop condition sees it even after a continue.
    t.batch.TarnwellMode = true;
    const std::string limits = limitsText.empty() ? "None" : limitsText;
    const size_t n = names.size();
    for (size_t i = 0; i < n && t.batch.TarnwellMode; ++i) {
        const std::string& name = names[i];
        if (!FMS_ReadFormulaCached(s, name)) {
            o.unreadable.push_back(name);
            continue;
        }
        if (hooks.status)
            hooks.status("Formula: " + name + ".  " + std::to_string(i + 1) + " out of " + std::to_string(n) +
                         " formulas.\nLimits:  " + limits + "\nClick 'Stop Tuner' to exit.");
        // Left from the formula before, these would be charged to this one.
        t.unattendedFailure.clear();
        t.unattendedSaveFailed = false;
        ui.dialog.DialogResult = 0;
        showWindow(s, kFormulaTuner);
        // The order matters: a result of 1 counts as done before the failure fields are looked at,
        // and a failed save is reported ahead of any other failure.
        if (ui.dialog.DialogResult == 1) continue;
        if (t.unattendedSaveFailed) {
            o.unsaved.push_back(name);
            continue;
        }
        if (!t.unattendedFailure.empty()) {
            o.failed.push_back(name + ": " + t.unattendedFailure);
            continue;
        }
        if (!t.batch.TarnwellMode) break;
        if (hooks.showWindow) hooks.showWindow(false);
        // Reached when the window closed with no result and no failure while the batch is still
        // on. Any answer but 1 goes on to the next formula, not back to this one, and the
        // interrupted one enters no list.
        if (ui.yesNo("Do you want to stop running Tarnwell now?", "Tarnwell interrupted!") == 1) break;
        if (hooks.showWindow) hooks.showWindow(true);
    }
    t.batch.TarnwellMode = false;
    return o;
}

std::string tarnwellCompletionText(const TarnwellOutcome& o) {
    std::string text = "Tarnwell completed.  Click OK to return to Zembra";
    // Adds a heading and its names only when there are names, so a run without trouble shows the
    // first sentence alone.
    const auto list = [&text](const char* what, const std::vector<std::string>& names) {
        if (names.empty()) return;
        text += std::string("\r\n\r\n") + what;
        for (const std::string& n : names) text += "\r\n   " + n;
    };
    list("These formulas could not be read and were skipped:", o.unreadable);
    list("These formulas were tuned but could not be saved:", o.unsaved);
    list("These formulas stopped without saving:", o.failed);
    return text;
}

}  // namespace zb
