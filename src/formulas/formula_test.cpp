/*
 * Back-tests formulas and stores the outcome in their files. The work goes through the session's
 * CurrentFormula: a formula is read into it, its database method is applied, the back-test runs,
 * and storeFormulaTest writes the figures. UT_TestFormula does this for one list entry and leaves
 * it current. UT_CheckStaleFormulas does it for the outdated ones and then restores the formula
 * that was current before.
 */
#include "formulas/formula_test.h"

#include <vector>

#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/numeric.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

int16_t todayDay(const Session& s) {
    const platform::CivilTime t = s.services.clock.today();
    return FN_DayOfYMD(t.year, t.month, t.day);
}

// Tests CurrentFormula, just read, and stores the result; true when the
// test stopped before its dates.
bool testCurrentFormula(Session& s, bool quiet) {
    // The method comes before the back-test, so that the test runs on this formula's database and
    // not on the one applied last.
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    BacktestResult r;
    // A back-test that returns false counts as stopped, and nothing is stored.
    if (!UT_BacktestFormula(s, to16(s.formulas.CurrentFormula.AnalyzeDuration), r, !quiet, false, true)) return true;
    // The result of storing is ignored: a refused write does not count as a stop, so a run over
    // several formulas goes on.
    storeFormulaTest(s, r);
    return r.Stopped;
}

}  // namespace

std::string formulaChangedWhileTestedText(const std::string& name) {
    return "The formula " + name +
           " was changed by another program while it was being tested.  The results of this test were not stored.";
}

bool storeFormulaTest(Session& s, const BacktestResult& r, std::optional<int32_t> duration) {
    FormulaRecord& f = s.formulas.CurrentFormula;
    // A stopped test that covered at least one date goes on to be stored.
    if (r.Stopped && r.DatesDone <= 0) return false;
    if (f.ReadFailed) return false;
    // Works on a copy, so CurrentFormula keeps its old test unless the write succeeds.
    FormulaRecord tested = f;
    tested.AnalyzeDate = FN_DateText(todayDay(s));
    if (duration) tested.AnalyzeDuration = *duration;
    // Comes after the requested duration so that it overrides it: 30 dates asked for and 12 done
    // stores 12.
    if (r.Stopped) tested.AnalyzeDuration = r.DatesDone;
    tested.ResultATS = r.AtsRecord;
    tested.ResultOU = r.TotalsRecord;
    tested.ResultSU = r.StraightUpRecord;
    // The figures belong to the formula as tested: stored only while its
    // file still predicts alike, and then only the test is changed there.
    FormulaRecord written;
    const bool stored = updateFormulaFile(
        s, s.ui(), f.Name,
        [&](FormulaRecord& onDisk) -> std::optional<std::string> {
            // Checked before the record is touched. A comment edited in the file meanwhile does
            // not prevent storing, and it is kept because only the test fields are copied.
            if (!predictsAlike(onDisk, tested)) return formulaChangedWhileTestedText(tested.Name);
            copyFormulaTest(onDisk, tested);
            return std::nullopt;
        },
        &written);
    // Also picks up other fields that changed in the file during the test, such as the comment.
    if (stored) f = written;
    return stored;
}

void UT_TestFormula(Session& s, int16_t n, bool& Stopped, bool quiet) {
    Stopped = false;
    // A number outside the list does nothing and leaves Stopped false.
    if (n < 1 || n > s.formulas.FormulaCount) return;
    const bool ok = runGuarded(
        s.ui(),
        [&] {
            if (FMS_ReadFormula(s, s.formulas.FormulaNames[static_cast<size_t>(n)]))
                Stopped = testCurrentFormula(s, quiet);
        },
        errorOccurredIn("UT_TestFormula"));
    // A failure counts as a stop, so a caller testing several formulas can end its run.
    if (!ok) Stopped = true;
}

bool formulaIsStale(const FormulaRecord& f, const platform::CivilTime& today) {
    if (f.AnalyzeDate.empty()) return true;
    int16_t tested = 0;
    try {
        tested = FN_ParseDate(f.AnalyzeDate);
    } catch (const ZbError&) {
        return true;  // a date that cannot be read counts as no test
    }
    // With today as day 100 the limit is 97: a test on day 97 is still fresh, one on day 96 is
    // stale.
    return tested < FN_DayOfYMD(today.year, today.month, today.day) - 3;
}

void UT_CheckStaleFormulas(Session& s) {
    FormulaState& fs = s.formulas;
    // A copy, not a reference, because each read below overwrites CurrentFormula.
    const FormulaRecord kept = fs.CurrentFormula;
    const platform::CivilTime today = s.services.clock.today();
    runGuarded(
        s.ui(),
        [&] {
            // A formula that cannot be read is reported once, then passed by.
            std::vector<bool> unreadable(static_cast<size_t>(fs.FormulaCount) + 1, false);
            auto readStale = [&](int16_t i) {
                if (unreadable[static_cast<size_t>(i)]) return false;
                if (!FMS_ReadFormula(s, fs.FormulaNames[static_cast<size_t>(i)])) {
                    unreadable[static_cast<size_t>(i)] = true;
                    return false;
                }
                return formulaIsStale(fs.CurrentFormula, today);
            };
            bool anyStale = false;
            for (int16_t i = 1; i <= fs.FormulaCount && !anyStale; ++i) anyStale = readStale(i);
            // The search left another formula current; the user's own is put back before the
            // question is asked.
            fs.CurrentFormula = kept;
            if (anyStale && s.ui().yesNo(kStaleFormulasQuestion, "Zembra") != 0) {
                // Starts again from 1: the search ended at the first stale formula, so the later
                // ones have not been looked at. Each is read again because testing needs it in
                // CurrentFormula.
                for (int16_t i = 1; i <= fs.FormulaCount; ++i)
                    if (readStale(i) && testCurrentFormula(s, false)) break;
            }
        },
        errorOccurredIn("UT_CheckStaleFormulas"));
    // Placed after the guarded block so that it also runs when the search or a test failed.
    fs.CurrentFormula = kept;
    // The tests may have left another formula's database applied, so the restored formula's method
    // is applied again, under a guard of its own.
    runGuarded(
        s.ui(), [&] { FMS_ApplyDataMethod(s, s.shell.CurrentView); }, errorOccurredIn("UT_CheckStaleFormulas"));
}

}  // namespace zb
