#pragma once
// The tuner's worker thread. It owns copies of the session's season
// database and formula state, so the session stays untouched while the
// window is open, and runs the opening back-test and then every try, one
// after another. The window hands it jobs and controls and polls its
// report; stop and cancel are atomics.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "formulas/backtest.h"
#include "formulas/formula_record.h"
#include "season/progress.h"
#include "season/season_db.h"
#include "tuning/tuner_engine.h"
#include "tuning/tuner_files.h"

namespace zb {

struct Session;

// What the worker has to show, copied out after each step.
struct TunerReport {
    enum class Phase { Opening, Idle, Running };
    Phase phase = Phase::Opening;
    bool opened = false;  // the opening back-test is done
    bool openCancelled = false;
    std::string openError;  // the opening back-test failed
    int32_t tries = 0;
    int64_t trySequence = 0;  // grows with every try
    TunerScore start, test, best;
    FormulaRecord testFormula, bestFormula;
    std::string backupError;       // of the latest acceptance that failed to back up
    std::string tryError;          // why the latest try's back-test failed; empty when it did not
    std::optional<RunEnd> runEnd;  // how the last run ended
    std::string runFailure;
    long long datesDone = 0, datesTotal = 0;  // the back-test in progress
};

// The back-test of a formula on tables of its own: its database method is
// set and the dates are tested; nothing is shown. The home-advantage
// what-if of the line shifter is not applied (the results are stored).
class OwnTablesBacktest {
public:
    explicit OwnTablesBacktest(Session& s);
    bool operator()(const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error);
    SharedProgress progress;

private:
    BacktestTables tables_;
    int16_t view_;
};

// The session's own tables, on the calling thread: what a tuner without a
// worker would do, for comparison.
TunerBacktest sessionBacktest(Session& s);

// Writes the backup formula into the data folder through `file`.
TunerBackupWriter backupWriter(std::shared_ptr<TunerBackupFile> file);

class TunerWorker {
public:
    // Copies the session's tables; the engine tunes CurrentFormula.
    TunerWorker(Session& s, UniformDraw rnd);
    ~TunerWorker();
    TunerWorker(const TunerWorker&) = delete;
    TunerWorker& operator=(const TunerWorker&) = delete;

    void open();
    void run(const TunerControls& controls, const std::optional<TarnwellBatch>& unattended);
    // Read before the next try.
    void setControls(const TunerControls& controls);
    // Ends the run after the try in progress.
    void requestStop() { stop_ = true; }
    // Also abandons the back-test in progress.
    void cancel();
    // Waits until every job is done.
    void wait();

    TunerReport report() const;
    // The backup file; look at it only while the worker is idle.
    const TunerBackupFile& backup() const { return *backup_; }

private:
    enum class Job { Open, Run };
    void loop();
    void publish(TunerReport::Phase phase);

    std::shared_ptr<OwnTablesBacktest> tables_;
    std::shared_ptr<TunerBackupFile> backup_;
    std::unique_ptr<TunerEngine> engine_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    bool busy_ = false, quit_ = false;
    TunerControls controls_;
    std::optional<TarnwellBatch> unattended_;
    std::atomic<bool> stop_{false};
    TunerReport report_;
    std::thread thread_;
};

}  // namespace zb
