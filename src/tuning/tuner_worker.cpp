/*
 * Runs the tuner's jobs one at a time on a single thread. Callers queue a job under the mutex;
 * loop() pops it, hands it to the engine, and copies the outcome into report_, which report()
 * returns by value. The engine reaches its back-test and its backup file through callbacks that
 * share ownership of both with the worker. Once the thread has started, the engine belongs to it
 * alone, so other threads see engine values only after publish() has copied them.
 */
#include "tuning/tuner_worker.h"

#include "formulas/formula_files.h"
#include "season/fn_text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "tuning/tuner_files.h"

namespace zb {

namespace {

std::string failureText(const ErrorInfo& e) {
    return analysisFailureText(e, "UT_BacktestFormula");
}

}  // namespace

OwnTablesBacktest::OwnTablesBacktest(Session& s) : tables_(s), view_(s.shell.CurrentView) {
    tables_.zeroHomeAdvantage = false;
}

// The formula becomes the current one first, because the data method and the context are both set
// from these tables afterwards. The error text is written only on failure, so a success leaves the
// caller's string as it was.
bool OwnTablesBacktest::operator()(const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error) {
    tables_.formulas.CurrentFormula = f;
    setDataMethod(tables_.db, f);
    BacktestContext c = tables_.context(&progress, view_);
    ErrorInfo e;
    if (UT_BacktestDates(c, backtestRange(tables_.db, span), r, {}, &e)) return true;
    error = failureText(e);
    return false;
}

// The returned callback holds the session by reference, so the session must outlive it. Each call
// replaces the session's CurrentFormula and does not put the old one back.
TunerBacktest sessionBacktest(Session& s) {
    return [&s](const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error) {
        s.formulas.CurrentFormula = f;
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        BacktestRun run;
        run.range = backtestRange(s.season, span);
        run.showMeter = false;
        run.storedResults = true;
        ErrorInfo e;
        run.error = &e;
        if (UT_BacktestFormula(s, run, r)) return true;
        error = failureText(e);
        return false;
    };
}

TunerBackupWriter backupWriter(std::shared_ptr<TunerBackupFile> file) {
    return [file](const FormulaRecord& backup, const platform::CivilTime& now, std::string& error) {
        return file->write(backup, shortDateText(now.year, now.month, now.day), error);
    };
}

TunerWorker::TunerWorker(Session& s, UniformDraw rnd)
    : tables_(std::make_shared<OwnTablesBacktest>(s)),
      backup_(std::make_shared<TunerBackupFile>(s.season.DataDir, s.profile)) {
    std::shared_ptr<OwnTablesBacktest> tables = tables_;
    TunerBacktest backtest = [tables](const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error) {
        return (*tables)(f, span, r, error);
    };
    engine_ = std::make_unique<TunerEngine>(s.profile, s.formulas.CurrentFormula, std::move(rnd), s.services.clock,
                                            std::move(backtest), backupWriter(backup_));
    controls_ = defaultControls(s.profile);
    report_.testFormula = report_.bestFormula = s.formulas.CurrentFormula;
    // Started last, because loop() uses the engine, the controls and the report as soon as a job
    // arrives.
    thread_ = std::thread([this] { loop(); });
}

TunerWorker::~TunerWorker() {
    // Cancelling first lets a long back-test give up early; otherwise the join below would wait
    // for the whole job.
    cancel();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void TunerWorker::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job::Open);
    wake_.notify_all();
}

void TunerWorker::run(const TunerControls& controls, const std::optional<TarnwellBatch>& unattended) {
    std::lock_guard<std::mutex> lock(mutex_);
    controls_ = controls;
    unattended_ = unattended;
    // Cleared when the job is queued, not when it starts, so a stop requested between the two
    // still ends the run.
    stop_ = false;
    report_.runEnd.reset();
    report_.phase = TunerReport::Phase::Running;
    jobs_.push_back(Job::Run);
    wake_.notify_all();
}

void TunerWorker::setControls(const TunerControls& controls) {
    std::lock_guard<std::mutex> lock(mutex_);
    controls_ = controls;
}

void TunerWorker::cancel() {
    stop_ = true;
    tables_->progress.cancel();
}

void TunerWorker::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Both tests are needed: loop() removes a job before working on it, so the queue is already
    // empty while the last job runs.
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

TunerReport TunerWorker::report() const {
    std::lock_guard<std::mutex> lock(mutex_);
    TunerReport r = report_;
    r.datesDone = tables_->progress.done();
    r.datesTotal = tables_->progress.total();
    return r;
}

// Runs on the worker's thread and reads the engine without a lock; the mutex guards only the
// report. Callers must not hold the mutex, since it cannot be locked twice by one thread.
void TunerWorker::publish(TunerReport::Phase phase) {
    const TunerEngine& e = *engine_;
    std::lock_guard<std::mutex> lock(mutex_);
    report_.phase = phase;
    report_.tries = e.TunerTries;
    report_.start = e.StartScore;
    report_.test = e.TestScore;
    report_.best = e.BestScore;
    report_.testFormula = e.TunerTestFormula;
    report_.bestFormula = e.TunerBestFormula;
}

void TunerWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = jobs_.front();
            jobs_.pop_front();
            // Set under the same lock as the pop, so wait() cannot find an empty queue and an idle
            // worker between the two.
            busy_ = true;
        }
        if (job == Job::Open) {
            std::string error;
            bool cancelled = false;
            const bool ok = engine_->open(error, cancelled);
            publish(TunerReport::Phase::Idle);
            std::lock_guard<std::mutex> lock(mutex_);
            report_.opened = ok;
            report_.openCancelled = cancelled;
            report_.openError = error;
        } else {
            std::optional<TarnwellBatch> unattended;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Copied once, so the batch values stay fixed for the run, while the controls are
                // fetched afresh through the callback below.
                unattended = unattended_;
            }
            const auto controls = [this] {
                std::lock_guard<std::mutex> lock(mutex_);
                return controls_;
            };
            const RunEnd end = engine_->run(controls, stop_, unattended, [this](const TunerTry& t) {
                publish(TunerReport::Phase::Running);
                std::lock_guard<std::mutex> lock(mutex_);
                ++report_.trySequence;
                // A backup error stays until a later one replaces it, whereas the try error is
                // overwritten, or emptied, on every try.
                if (!t.backupError.empty()) report_.backupError = t.backupError;
                report_.tryError = t.failed ? t.error : std::string();
            });
            publish(TunerReport::Phase::Idle);
            std::lock_guard<std::mutex> lock(mutex_);
            report_.runEnd = end;
            report_.runFailure = engine_->runFailure;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        done_.notify_all();
    }
}

}  // namespace zb
