/*
 * Searches for better formula weights by repeated trial and holds on to the best result so far.
 * open() has to succeed first, because it scores the formula as opened and so sets the BestScore
 * that tries must beat. Each generate() then perturbs a copy of a base formula, back-tests it and,
 * on an improvement, replaces the best formula and score and hands a backup to the writer. run()
 * repeats generate() with freshly read controls and, when unattended, checks the limits after each
 * try.
 */
#include "tuning/tuner_engine.h"

#include "formulas/formula_files.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "shell/formula_actions.h"

namespace zb {

namespace {

// Hours 0 and 12 both show as 12: 0:05 gives "12:05 AM" and 13:05 gives "1:05 PM".
std::string shortTimeText(const platform::CivilTime& t) {
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return std::to_string(hour) + ":" + formatNumber(t.minute, "00") + (t.hour < 12 ? " AM" : " PM");
}

TestTallies talliesOf(const BacktestResult& r) {
    return {r.StraightUpRecord, r.AtsRecord, r.TotalsRecord};
}

}  // namespace

RunTimer::RunTimer(const platform::Clock& clock) : clock_(clock) {
    start_ = previous_ = secondsOfDay(clock.now());
}

long RunTimer::secondsOfDay(const platform::CivilTime& t) {
    return t.hour * 3600L + t.minute * 60L + t.second;
}

double RunTimer::elapsedMinutes() {
    const long now = secondsOfDay(clock_.now());
    // The margin keeps a small backward clock correction from counting as a new day. Started at
    // 23:59:00 (86340) and read at 00:01:00 (60), the offset becomes 86400 and the result is 120
    // seconds, 2 minutes.
    if (previous_ - 10000 > now) dayOffset_ += 86400;
    previous_ = now;
    return static_cast<double>(now - start_ + dayOffset_) / 60;
}

FormulaRecord tunerBackupRecord(const FormulaRecord& best, const platform::CivilTime& now) {
    FormulaRecord b = best;
    b.Name = kTunerBackupName;
    b.Comment = "Formula backup, created automatically by Zembra.  Saved on " +
                shortDateText(now.year, now.month, now.day) + " " + shortTimeText(now) + ".";
    return b;
}

// The profile and the clock are held by reference, so both must outlive the engine.
TunerEngine::TunerEngine(const EditionProfile& p, const FormulaRecord& opened, UniformDraw rnd,
                         const platform::Clock& clock, TunerBacktest backtest, TunerBackupWriter backup)
    : profile(p),
      TunerOriginalFormula(opened),
      TunerBestFormula(opened),
      TunerTestFormula(opened),
      normal_(std::move(rnd)),
      clock_(clock),
      backtest_(std::move(backtest)),
      backup_(std::move(backup)) {
    // open() and generate() both test over this span, which keeps their scores comparable.
    span = to16(TunerOriginalFormula.AnalyzeDuration);
}

bool TunerEngine::open(std::string& error, bool& cancelled) {
    cancelled = false;
    BacktestResult r;
    if (!backtest_(TunerOriginalFormula, span, r, error)) return false;
    // A test stopped with DatesDone at 0 or above is still scored; only a negative count is a
    // cancel.
    if (r.Stopped && r.DatesDone < 0) {
        cancelled = true;
        return false;
    }
    lastRecords = talliesOf(r);
    StartScore = TestScore = BestScore = tunerScore(r);
    return true;
}

TunerTry TunerEngine::generate(const TunerControls& c) {
    TunerTry t;
    const FormulaRecord& base = c.progressive ? TunerBestFormula : TunerOriginalFormula;
    TunerTestFormula = base;
    TunerTestFormula.Name = TunerOriginalFormula.Name;
    if (!tryWeights(profile, base, c, normal_, TunerTestFormula.Weights)) return t;
    t.tested = true;
    BacktestResult r;
    if (!backtest_(TunerTestFormula, span, r, t.error)) {
        t.failed = true;
        return t;
    }
    lastRecords = talliesOf(r);
    TestScore = tunerScore(r);
    // The rival is BestScore even when the weights were drawn around the original formula, so a
    // non-progressive try must still beat the best one found.
    if (!tryImproves(c.targets, TestScore, BestScore)) return t;
    t.accepted = true;
    TunerBestFormula = TunerTestFormula;
    BestScore = TestScore;
    const platform::CivilTime now = clock_.now();
    TunerBestFormula.AnalyzeDate = FN_DateText(FN_DayOfYMD(now.year, now.month, now.day));
    TunerBestFormula.AnalyzeDuration = span;
    TunerBestFormula.ResultSU = r.StraightUpRecord;
    TunerBestFormula.ResultATS = r.AtsRecord;
    TunerBestFormula.ResultOU = r.TotalsRecord;
    // A failed backup is only reported in the try; the improvement stays accepted.
    if (backup_ && !backup_(tunerBackupRecord(TunerBestFormula, now), now, t.backupError) && t.backupError.empty())
        t.backupError = "The backup formula could not be written.";
    return t;
}

RunEnd TunerEngine::run(const std::function<TunerControls()>& controls, const std::atomic<bool>& stop,
                        const std::optional<TarnwellBatch>& unattended,
                        const std::function<void(const TunerTry&)>& afterTry) {
    TunerTries = 0;
    runFailure.clear();
    RunTimer timer(clock_);
    while (!stop) {
        const TunerControls c = controls();
        const TunerTry t = generate(c);
        // Tries that could not be tested count too, so they use up the unattended limit.
        ++TunerTries;
        if (afterTry) afterTry(t);
        if (!unattended) continue;
        if (t.failed) {
            runFailure = t.error;
            return RunEnd::Failed;
        }
        const double minutes = timer.elapsedMinutes();
        if (minutes > unattended->TarnwellMaxMinutes) return RunEnd::MinutesLimit;
        if (TunerTries >= unattended->TarnwellMaxTries) return RunEnd::TriesLimit;
        if (targetVerdict(c.targets, BestScore, *unattended)) return RunEnd::Goal;
    }
    return RunEnd::Stopped;
}

}  // namespace zb
