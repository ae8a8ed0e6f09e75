#include "views/formula_databases.h"

#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "output/grid_protocol.h"
#include "output/grid_sort.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/analysis_cells.h"
#include "views/ranked_recipe.h"

namespace zb {

namespace {

constexpr ViewId kView = 34;
// Season to date, then the rolling and the balanced averages of the last
// 1 to 30 games.
constexpr int16_t kLongestAverage = 30;
constexpr int16_t kSettings = 2 * kLongestAverage + 1;

// The sort kinds are the report output's for this view.
constexpr RankedColumn kColumns[] = {
    {"Database", 0, 30, 0},      {"SUR", 33, 12, 0},   {"SUR Pct", 33, 8, 0},
    {"ATS", 33, 12, 0},          {"ATS Pct", 33, 8, 0}, {"ATS Net Units", 1, 8, 0},
    {"Totals", 33, 12, 0},       {"Totals Pct", 33, 8, 0}, {"Totals Net Units", 33, 8, 0},
};

// Setting k (1..61) as the formula's method and value.
void useSetting(FormulaRecord& f, int16_t k) {
    if (k == 1) {
        f.DataMethod = 1;
    } else if (k <= kLongestAverage + 1) {
        f.DataMethod = 2;
        f.DataValue = static_cast<int16_t>(k - 1);
    } else {
        f.DataMethod = 4;
        f.DataValue = static_cast<int16_t>(k - kLongestAverage - 1);
    }
}

// The dates of one setting yield but leave the bar, which counts settings.
class DatesOfASetting final : public Progress {
public:
    explicit DatesOfASetting(MeterLoop& meter) : meter_(meter) {}
    bool step(long long, long long) override { return meter_.yield(); }
    bool cancelled() const override { return meter_.cancelled(); }

private:
    MeterLoop& meter_;
};

void setUpGrid(Session& s) {
    PI_InitGrid(s, kSettings, 9, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text("Test Formula Against Databases:  " + s.formulas.CurrentFormula.Name), 3, 1, 0,
                1, 1);
    setGridColumns(s, kColumns);
    setSortKinds(s.output, standardSortKinds(kView));
}

// The setting's units summed as they came, rounded once here.
void settingRow(Session& s, int16_t row, const BacktestResult& r) {
    PI_SetCell(s, row, 1, s.season.FMD_Database);
    PI_SetCell(s, row, 2, runRecordCell(r.StraightUpRecord));
    PI_SetCell(s, row, 3, runPercentCell(r.StraightUpRecord));
    PI_SetCell(s, row, 4, runRecordCell(r.AtsRecord));
    PI_SetCell(s, row, 5, runPercentCell(r.AtsRecord));
    PI_SetCell(s, row, 6, runUnitsCell(static_cast<float>(r.AtsUnits)));
    PI_SetCell(s, row, 7, runRecordCell(r.TotalsRecord));
    PI_SetCell(s, row, 8, runPercentCell(r.TotalsRecord));
    PI_SetCell(s, row, 9, runUnitsCell(static_cast<float>(r.TotalsUnits)));
}

// False when a setting failed; `error` then says why.
bool testSettings(Session& s, int16_t count, const AnalysisKeeper& kept, ErrorInfo& error) {
    BusyFlag busy(s.shell.AnalysisBusy);
    PI_HideView(s);
    setUpGrid(s);
    const BacktestRange range = backtestRange(s.season, count);
    {
        // Cancel is cleared here once; one at any later point ends the run
        // after the date in progress.
        MeterLoop meter(s.ui(), "Testing Formula Against Databases...");
        DatesOfASetting dates(meter);
        for (int16_t k = 1; k <= kSettings; ++k) {
            useSetting(s.formulas.CurrentFormula, k);
            setDataMethod(s.season, s.formulas.CurrentFormula);
            BacktestContext c = backtestContext(s);
            c.progress = &dates;
            c.view = kView;
            BacktestResult r;
            if (!UT_BacktestDates(c, range, r, {}, &error)) return false;
            settingRow(s, k, r);
            if (!meter.step(k, kSettings)) break;
        }
        kept.putBack(s);
    }
    main_do_events(s.ui());
    return true;
}

}  // namespace

void MD_TestFormula(Session& s, int16_t count) {
    const AnalysisKeeper kept(s);
    // The formula as its file holds it, not changes not yet saved; a file
    // that cannot be read has been reported and is not tested.
    if (!FMS_ReadFormula(s, kept.formula().Name)) {
        s.formulas.CurrentFormula = kept.formula();
        return;
    }
    ErrorInfo error;
    bool ok = false;
    {
        WaitCursor wait(s.ui());
        try {
            ok = testSettings(s, count, kept, error);
            if (ok) {
                UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
                PI_ShowView(s);
            }
        } catch (...) {
            error = currentErrorInfo();
            ok = false;
        }
        if (!ok) kept.putBack(s);
    }
    if (!ok) reportAnalysisFailure(s, error, "MD_TestFormula");
}

}  // namespace zb
