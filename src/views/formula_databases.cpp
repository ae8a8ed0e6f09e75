#include "views/formula_databases.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "output/grid_protocol.h"
#include "output/grid_sort.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/fn_text.h"
#include "season/ordered_steps.h"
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

// What a worker made of one setting.
struct SettingRun {
    enum class State { NotRun, Done, Cancelled, Failed };
    State state = State::NotRun;
    std::string caption;  // the database caption of the setting
    BacktestResult result;
    std::vector<std::string> warnings;  // of the builds that failed, in date order
    ErrorInfo error;
};

// The settings on worker threads, each worker on its own copy of the
// season database and the formula state, taking the settings in order. A
// cancel ends every setting in progress after its date in progress.
class SettingsRuns {
public:
    SettingsRuns(const Session& s, const BacktestRange& range, int threads)
        : session_(s), range_(range), tested_(s.formulas.CurrentFormula), runs_(static_cast<size_t>(kSettings) + 1),
          tables_(static_cast<size_t>(std::min<int>(workerThreads(threads), kSettings))) {
        steps_.start(
            static_cast<int>(tables_.size()), [this](int i) { return copy(i); },
            [this](int i, int32_t k) { return run(static_cast<size_t>(i), static_cast<int16_t>(k)); });
        if (tablesMade_ == 0) {
            steps_.join();
            std::rethrow_exception(copyError_);
        }
    }

    bool wait(std::chrono::milliseconds time) { return steps_.wait(time); }
    int32_t done() const { return steps_.done(); }
    void cancel() { steps_.cancel(); }
    // Once every worker has ended: setting k at k.
    const std::vector<SettingRun>& runs() const { return runs_; }

private:
    // The per-date token of setting k.
    class Token final : public Progress {
    public:
        Token(const OrderedSteps& steps, int16_t k) : steps_(steps), k_(k) {}
        bool step(long long, long long) override { return !cancelled(); }
        bool cancelled() const override { return steps_.stops(k_); }

    private:
        const OrderedSteps& steps_;
        int16_t k_;
    };

    // Worker i's tables; without them the settings are left to the others.
    bool copy(int i) {
        try {
            tables_[static_cast<size_t>(i)] = std::make_unique<BacktestTables>(session_);
            ++tablesMade_;
            return true;
        } catch (...) {
            std::lock_guard<std::mutex> hold(lock_);
            if (!copyError_) copyError_ = std::current_exception();
            return false;
        }
    }

    OrderedSteps::Outcome run(size_t worker, int16_t k) {
        BacktestTables& t = *tables_[worker];
        SettingRun& run = runs_[static_cast<size_t>(k)];
        SettingRun::State state = SettingRun::State::Failed;
        try {
            FormulaRecord& f = t.formulas.CurrentFormula = tested_;
            useSetting(f, k);
            setDataMethod(t.db, f);
            run.caption = t.db.FMD_Database;
            Token token(steps_, k);
            BacktestContext c = t.context(&token, kView);
            c.buildWarnings = &run.warnings;
            if (UT_BacktestDates(c, range_, run.result, {}, &run.error))
                state = run.result.Stopped && run.result.DatesDone == -1 ? SettingRun::State::Cancelled
                                                                         : SettingRun::State::Done;
        } catch (...) {
            run.error = currentErrorInfo();
        }
        run.state = state;
        return state == SettingRun::State::Done        ? OrderedSteps::Outcome::Done
               : state == SettingRun::State::Cancelled ? OrderedSteps::Outcome::Stopped
                                                       : OrderedSteps::Outcome::Failed;
    }

    const Session& session_;
    const BacktestRange range_;
    const FormulaRecord tested_;  // the formula tested, which each setting starts from
    std::vector<SettingRun> runs_;
    std::vector<std::unique_ptr<BacktestTables>> tables_;
    std::atomic<int> tablesMade_{0};
    std::mutex lock_;
    std::exception_ptr copyError_;
    OrderedSteps steps_{1, kSettings};  // last: its workers end first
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
void settingRow(Session& s, int16_t row, const SettingRun& run) {
    const BacktestResult& r = run.result;
    PI_SetCell(s, row, 1, run.caption);
    PI_SetCell(s, row, 2, runRecordCell(r.StraightUpRecord));
    PI_SetCell(s, row, 3, runPercentCell(r.StraightUpRecord));
    PI_SetCell(s, row, 4, runRecordCell(r.AtsRecord));
    PI_SetCell(s, row, 5, runPercentCell(r.AtsRecord));
    PI_SetCell(s, row, 6, runUnitsCell(static_cast<float>(r.AtsUnits)));
    PI_SetCell(s, row, 7, runRecordCell(r.TotalsRecord));
    PI_SetCell(s, row, 8, runPercentCell(r.TotalsRecord));
    PI_SetCell(s, row, 9, runUnitsCell(static_cast<float>(r.TotalsUnits)));
}

// The rows one thread leaves: the settings in order up to the first that
// did not run to its end, a cancelled one with the dates it ran, one never
// started empty. Their warnings are added to `warnings`. False at a setting
// that failed; `error` then says why.
bool writeRows(Session& s, const std::vector<SettingRun>& runs, std::vector<std::string>& warnings,
               ErrorInfo& error) {
    for (int16_t k = 1; k <= kSettings; ++k) {
        const SettingRun& run = runs[static_cast<size_t>(k)];
        if (run.state == SettingRun::State::NotRun) return true;
        warnings.insert(warnings.end(), run.warnings.begin(), run.warnings.end());
        if (run.state == SettingRun::State::Failed) {
            error = run.error;
            return false;
        }
        settingRow(s, k, run);
        if (run.state == SettingRun::State::Cancelled) return true;
    }
    return true;
}

// False when a setting failed; `error` then says why.
bool testSettings(Session& s, int16_t count, const AnalysisKeeper& kept, ErrorInfo& error) {
    BusyFlag busy(s.shell.AnalysisBusy);
    PI_HideView(s);
    setUpGrid(s);
    const BacktestRange range = backtestRange(s.season, count);
    std::vector<std::string> warnings;
    bool ok = true;
    {
        // Cancel is cleared here once; one at any later point ends the run
        // after the dates in progress.
        MeterLoop meter(s.ui(), "Testing Formula Against Databases...");
        SettingsRuns runs(s, range, s.views.AnalysisThreads);
        while (!runs.wait(OrderedSteps::kPoll))
            if (!meter.step(runs.done(), kSettings)) runs.cancel();
        meter.step(runs.done(), kSettings);
        ok = writeRows(s, runs.runs(), warnings, error);
    }
    if (ok) kept.putBack(s);
    showEachOnce(s, warnings);
    if (ok) main_do_events(s.ui());
    return ok;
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
