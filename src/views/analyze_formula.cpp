/*
 * Back-tests the current formula over a range of dates and fills a grid with the outcome. The
 * back-test calls back for each date, which writes that date's row and adds its shown units to the
 * run's sums; the totals row can therefore only be written after the run. A successful run is
 * stored as the formula's test unless it was cancelled, and a failed one has the earlier session
 * state put back before the error is reported.
 */
#include "views/analyze_formula.h"

#include <algorithm>

#include "formulas/backtest.h"
#include "formulas/formula_test.h"
#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/analysis_cells.h"
#include "views/ranked_recipe.h"

namespace zb {

namespace {

// Not sortable: no kinds.
constexpr RankedColumn kColumns[] = {
    {"Date", 0, 20, 0},           {"SUR Record", 33, 12, 0},    {"SUR Percent", 33, 8, 0},
    {"ATS Record", 33, 12, 0},    {"ATS Percent", 33, 8, 0},    {"ATS Net Units", 1, 8, 0},
    {"Totals Record", 33, 12, 0}, {"Totals Percent", 33, 8, 0}, {"Totals Net Units", 33, 8, 0},
};

void setUpGrid(Session& s, int32_t dates) {
    // Two rows more than there are dates; row 1 belongs to the totals.
    PI_InitGrid(s, static_cast<int16_t>(dates + 2), 9, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text("Analyze Formula:  " + s.formulas.CurrentFormula.Name), 3, 1, 0, 1, 1);
    setGridColumns(s, kColumns);
}

// The run's units are the dates' units as shown, rounded one by one.
struct UnitSums {
    float ats = 0, totals = 0;
};

void dateRow(Session& s, const BacktestDate& d, UnitSums& sums) {
    // Counter 1 lands in row 2, below the totals.
    const int16_t row = static_cast<int16_t>(d.counter + 1);
    const TestTallies& t = d.tallies;
    // Copies, because dateUnitsCell rounds them in place and the sums need the rounded values:
    // 2.34 and 1.34 add up to 2.3 + 1.3 = 3.6, as the rows show, not 3.7.
    float ats = d.atsUnits, totals = d.totalsUnits;
    PI_SetCell(s, row, 1, FN_DayTitleL(d.date));
    PI_SetCell(s, row, 2, dateRecordCell(t.straightUp));
    PI_SetCell(s, row, 3, datePercentCell(t.straightUp));
    PI_SetCell(s, row, 4, dateRecordCell(t.ats));
    PI_SetCell(s, row, 5, datePercentCell(t.ats));
    PI_SetCell(s, row, 6, dateUnitsCell(t.ats, ats));
    PI_SetCell(s, row, 7, dateRecordCell(t.totals));
    PI_SetCell(s, row, 8, datePercentCell(t.totals));
    PI_SetCell(s, row, 9, dateUnitsCell(t.totals, totals));
    sums.ats += ats;
    sums.totals += totals;
}

void totalsRow(Session& s, const BacktestResult& r, const UnitSums& sums) {
    PI_SetCell(s, 1, 1, "ALL DATES");
    PI_SetCell(s, 1, 2, runRecordCell(r.StraightUpRecord));
    PI_SetCell(s, 1, 3, runPercentCell(r.StraightUpRecord));
    PI_SetCell(s, 1, 4, runRecordCell(r.AtsRecord));
    PI_SetCell(s, 1, 5, runPercentCell(r.AtsRecord));
    PI_SetCell(s, 1, 6, runUnitsCell(sums.ats));
    PI_SetCell(s, 1, 7, runRecordCell(r.TotalsRecord));
    PI_SetCell(s, 1, 8, runPercentCell(r.TotalsRecord));
    PI_SetCell(s, 1, 9, runUnitsCell(sums.totals));
}

// False when the run failed; `error` then says why.
bool analyze(Session& s, int16_t count, bool pastSeasons, int16_t firstYear, int16_t lastYear, ErrorInfo& error) {
    const SeasonDb& db = s.season;
    BacktestResult r;
    UnitSums sums;
    // Asked before the run, while the database definition is still the one the view was called
    // with.
    const bool ownMethod = dataMethodInForce(db, s.formulas.CurrentFormula);
    {
        BusyFlag busy(s.shell.AnalysisBusy);
        PI_HideView(s);
        BacktestRun run;
        run.range = pastSeasons ? pastSeasonsRange(db, firstYear, lastYear) : backtestRange(db, count);
        // The count is held between 0 and the range's start: a count of 20 with a start of 12
        // sizes the grid for 12 dates.
        setUpGrid(s, std::clamp(run.range.count, 0, run.range.start));
        run.caption = "Analyzing Formula...";
        // Its totals become the formula's stored test.
        run.storedResults = true;
        run.error = &error;
        run.onDate = [&](const BacktestDate& d) { dateRow(s, d, sums); };
        if (!UT_BacktestFormula(s, run, r)) return false;
    }
    totalsRow(s, r, sums);
    // A stopped run whose DatesDone is 0 or more does not count as cancelled and is still stored.
    const bool cancelled = r.Stopped && r.DatesDone < 0;
    if (!cancelled) storeFormulaTest(s, r, count);
    // The stored test is the formula's own unless the dates or the method
    // were not its own; the command that ran the view tests it again then.
    s.shell.values.RetestAfterAnalysis = !cancelled && (pastSeasons || !ownMethod);
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, db.FMD_Database);
    PI_ShowView(s);
    return true;
}

}  // namespace

void MD_AnalyzeFormula(Session& s, int16_t count, int16_t pastSeasons, int16_t firstYear, int16_t lastYear) {
    // Taken first, so that it holds the state from before the run.
    const AnalysisKeeper kept(s);
    // Cleared up front, so a failed run leaves no request for a retest behind.
    s.shell.values.RetestAfterAnalysis = false;
    ErrorInfo error;
    bool ok = false;
    {
        WaitCursor wait(s.ui());
        try {
            ok = analyze(s, count, pastSeasons != 0, firstYear, lastYear, error);
        } catch (...) {
            error = currentErrorInfo();
        }
        // Covers both a run that returned false and one that threw.
        if (!ok) kept.putBack(s);
    }
    // Reported outside the block, after the wait cursor has gone out of scope.
    if (!ok) reportAnalysisFailure(s, error, "MD_AnalyzeFormula");
}

}  // namespace zb
