/*
 * Searches a back-test for the stretch of distances where the picks paid best. MV_GetBettingWindow
 * clears the tally in s.marvane, has the back-test's date callback fill it, passes it to
 * IN_FindBettingWindow and leaves the limits in s.wizard. The tally stays in the session after the
 * call.
 */
#include "tuning/wizard_betting.h"

#include <algorithm>
#include <cmath>

#include "formulas/backtest.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr int kLastCell = kWindowCells - 1;
// The price of a loss in the search is fixed, whatever the user's juice.
constexpr double kLossPrice = 1.1;

void tally(WindowTally& t, int column, float distance, int16_t result) {
    // A result neither won nor lost is counted as a push, so callers ask graded first.
    WindowTally::Column& table = result == grade::Won    ? t.WindowWon
                                 : result == grade::Lost ? t.WindowLost
                                                         : t.WindowPush;
    addTo(table[static_cast<size_t>(windowCell(distance))][static_cast<size_t>(column)], 1);
}

bool graded(int16_t g) {
    return g >= grade::Won && g <= grade::Push;
}

// The dates before the current date back to the sample's start, or for
// -1 to the first date of the current season.
BacktestRange windowSpan(const Session& s, int16_t count) {
    const SeasonDb& db = s.season;
    if (count == -1) return backtestRange(db, -1);
    BacktestRange r;
    r.start = lastGameDateOnOrBefore(db, db.Current_Date - 1);
    // Both ends count: a last date at index 40 and a sample start at index 24 give 17 dates. A
    // sample start after the last date gives 0.
    r.count = std::max(0, r.start - FMS_DateIndexOf(db, s.wizard.WizardSampleStart) + 1);
    return r;
}

}  // namespace

int16_t windowCell(float distance) {
    const float doubled = distance * 2;
    // Written as a negated less-than so that NaN also goes to the last cell and never reaches the
    // cast. 7.3 points double to 14.6 and fall in cell 14. The distance must be 0 or more, since
    // tally uses the cell as an index.
    if (!(doubled < static_cast<float>(kLastCell))) return kLastCell;
    return static_cast<int16_t>(std::floor(doubled));
}

void IN_FindBettingWindow(const WindowTally& t, int16_t kind, float& lower, float& upper) {
    const size_t column = kind == kTotals ? 2 : 1;
    std::array<float, kWindowCells> profit{};
    std::array<int16_t, kWindowCells> first{}, last{}, sum{};
    bool open = false;
    int start = 0;
    for (int i = 0; i <= kLastCell; ++i) {
        const size_t c = static_cast<size_t>(i);
        // Five won and three lost make 5 - 3.3 = 1.7.
        profit[c] = static_cast<float>(t.WindowWon[c][column] - kLossPrice * t.WindowLost[c][column]);
        const bool profitable = profit[c] > 0;
        if (!open) {
            if (!profitable) continue;
            open = true;
            start = i;
            first[c] = static_cast<int16_t>(i);
            sum[c] = roundEven<int16_t>(profit[c]);
        } else if (profitable) {
            const size_t at = static_cast<size_t>(start);
            // The running sum is rounded after each cell: 1.7 starts it at 2, and a further 0.4
            // leaves it at 2.
            sum[at] = roundEven<int16_t>(static_cast<float>(sum[at]) + profit[c]);
        } else {
            last[static_cast<size_t>(start)] = static_cast<int16_t>(i - 1);
            open = false;
        }
    }
    int16_t best = 0;
    size_t chosen = 0;
    // Unused entries and a run from cell 0 both have first 0 and drop out. A run still open at the
    // last cell has last 0, so it passes even as a single cell. On equal profit the earlier run
    // stays.
    for (size_t i = 0; i <= kLastCell; ++i)
        if (first[i] > 0 && sum[i] > best && first[i] != last[i]) {
            chosen = i;
            best = sum[i];
        }
    // A run over cells 4 to 9 gives 2.0 and 4.5.
    lower = static_cast<float>(first[chosen]) / 2;
    upper = last[chosen] == 0 ? 99.0f : static_cast<float>(last[chosen]) / 2;
}

bool MV_GetBettingWindow(Session& s, int16_t& count, int16_t kind) {
    WizardRequests& w = s.wizard;
    WindowTally& t = s.marvane.tally;
    t = WindowTally{};
    BacktestRun run;
    run.range = windowSpan(s, count);
    // Set before the back-test starts, so the caller gets the count on failure too.
    count = to16(run.range.count);
    run.showMeter = false;
    const int32_t dates = run.range.count;
    run.onDate = [&](const BacktestDate& d) {
        for (const GradedGame& g : d.games) {
            if (kind == kSides && graded(g.side)) tally(t, 1, g.sideDistance, g.side);
            if (kind == kTotals && graded(g.total)) tally(t, 2, g.totalDistance, g.total);
        }
        w.Text1 = formatNumber(d.counter * 100.0 / dates, "###.#");
        showWizardBar(s.marvane, 3, valPrefix(w.Text1));
    };
    ErrorInfo error;
    run.error = &error;
    BacktestResult result;
    const bool ok = UT_BacktestFormula(s, run, result);
    if (!ok) reportAnalysisFailure(s, error, "MV_GetBettingWindow");
    // The tally was filled by `kind` but is read by WizardTarget, so both must name the same bet.
    // After a failed back-test the window still comes from what was tallied so far.
    if (w.WizardTarget == 0) w.WizardTarget = kSides;
    float lower = 0, upper = 0;
    IN_FindBettingWindow(t, w.WizardTarget, lower, upper);
    UT_ShowStatus(s.ui(), "", s.shell.CurrentView, s.season.FMD_Database);
    MD_Refresh(s);
    w.Text1 = "Done" + standardText(lower) + standardText(upper);
    w.LowerLineDiff = lower;
    w.UpperLineDiff = upper;
    s.ui().setHourglass(false);
    return ok;
}

}  // namespace zb
