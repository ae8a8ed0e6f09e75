#include "views/formula_databases.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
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
// How long the window waits for the workers between two yields.
constexpr std::chrono::milliseconds kPoll{20};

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
// cancel ends every setting in progress after its date in progress and
// starts no other. A failure stops the settings after the failed one; those
// before it go on, as one thread would have run them before it.
class SettingsRuns {
public:
    SettingsRuns(const Session& s, const BacktestRange& range, int threads)
        : session_(s), range_(range), runs_(static_cast<size_t>(kSettings) + 1) {
        threads = std::min<int>(analysisThreads(threads), kSettings);
        // The workers copy the session's tables before the window may
        // change them again.
        std::latch copied(threads);
        working_ = threads;
        for (int i = 0; i < threads; ++i) {
            try {
                pool_.emplace_back([this, &copied] { work(copied); });
            } catch (...) {
                // Fewer workers, or none: the run fails as a lack of memory.
                const int missing = threads - i;
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    working_ -= missing;
                    if (!copyError_) copyError_ = std::current_exception();
                }
                copied.count_down(missing);
                break;
            }
        }
        copied.wait();
        if (tablesMade_ == 0) {
            for (std::thread& t : pool_) t.join();
            std::rethrow_exception(copyError_);
        }
    }
    ~SettingsRuns() {
        cancel();
        for (std::thread& t : pool_) t.join();
    }
    SettingsRuns(const SettingsRuns&) = delete;
    SettingsRuns& operator=(const SettingsRuns&) = delete;

    // Waits up to `time` for the workers; true once all have ended.
    bool wait(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> hold(lock_);
        return ended_.wait_for(hold, time, [this] { return working_ == 0; });
    }
    int32_t done() const { return done_; }
    void cancel() { cancel_ = true; }
    // Once every worker has ended: setting k at k.
    const std::vector<SettingRun>& runs() const { return runs_; }

private:
    // The per-date token of setting k.
    class Token final : public Progress {
    public:
        Token(const SettingsRuns& runs, int16_t k) : runs_(runs), k_(k) {}
        bool step(long long, long long) override { return !cancelled(); }
        bool cancelled() const override { return runs_.stops(k_); }

    private:
        const SettingsRuns& runs_;
        int16_t k_;
    };

    bool stops(int16_t k) const { return cancel_ || k > failedAt_; }

    void failed(int16_t k) {
        int16_t was = failedAt_;
        while (k < was && !failedAt_.compare_exchange_weak(was, k)) {}
    }

    void run(BacktestTables& t, const FormulaRecord& tested, int16_t k) {
        SettingRun& run = runs_[static_cast<size_t>(k)];
        SettingRun::State state = SettingRun::State::Failed;
        try {
            FormulaRecord& f = t.formulas.CurrentFormula = tested;
            useSetting(f, k);
            setDataMethod(t.db, f);
            run.caption = t.db.FMD_Database;
            Token token(*this, k);
            BacktestContext c = t.context(&token, kView);
            c.buildWarnings = &run.warnings;
            if (UT_BacktestDates(c, range_, run.result, {}, &run.error))
                state = run.result.Stopped && run.result.DatesDone == -1 ? SettingRun::State::Cancelled
                                                                         : SettingRun::State::Done;
        } catch (...) {
            run.error = currentErrorInfo();
        }
        if (state == SettingRun::State::Failed) failed(k);
        run.state = state;
        if (state == SettingRun::State::Done) ++done_;
    }

    void work(std::latch& copied) {
        std::unique_ptr<BacktestTables> tables;
        try {
            tables = std::make_unique<BacktestTables>(session_);
            ++tablesMade_;
        } catch (...) {
            // The settings are left to the workers that have their copies.
            std::lock_guard<std::mutex> hold(lock_);
            if (!copyError_) copyError_ = std::current_exception();
        }
        copied.count_down();
        if (tables) {
            const FormulaRecord tested = tables->formulas.CurrentFormula;
            for (int16_t k = next_++; k <= kSettings && !stops(k); k = next_++) run(*tables, tested, k);
        }
        std::lock_guard<std::mutex> hold(lock_);
        --working_;
        ended_.notify_all();
    }

    const Session& session_;
    const BacktestRange range_;
    std::vector<SettingRun> runs_;
    std::atomic<int16_t> next_{1};
    std::atomic<int16_t> failedAt_{kSettings + 1};
    std::atomic<bool> cancel_{false};
    std::atomic<int32_t> done_{0};
    std::mutex lock_;
    std::condition_variable ended_;
    int working_ = 0;
    std::atomic<int> tablesMade_{0};
    std::exception_ptr copyError_;
    std::vector<std::thread> pool_;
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
        while (!runs.wait(kPoll))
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
