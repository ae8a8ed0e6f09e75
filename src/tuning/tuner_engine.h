#pragma once
// The formula tuner's search: the opening back-test of the formula, one
// try after another (perturb, back-test, keep when better on every chosen
// target, back it up), and the run that repeats tries until a stop. The
// engine holds the four formula records and the three scores of one tuner
// window; the back-test, the uniform generator, the clock and the backup
// writer are handed in, so a worker thread can run it on its own tables.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formulas/backtest.h"
#include "formulas/formula_record.h"
#include "platform/clock.h"
#include "tuning/norm_rand.h"
#include "tuning/tuner_rules.h"

namespace zb {

struct EditionProfile;

// Back-tests `f` over `span` dates (-1 the season to date) with its own
// database method; false with `error` set when the test failed.
using TunerBacktest = std::function<bool(const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error)>;
// Writes the backup formula; false with `error` set when it could not.
using TunerBackupWriter =
    std::function<bool(const FormulaRecord& backup, const platform::CivilTime& now, std::string& error)>;

struct TunerTry {
    bool tested = false;  // false: the stat weights summed to 0
    bool accepted = false;
    bool failed = false;  // the back-test failed: rejected
    std::string error;    // why it failed
    std::string backupError;
};

enum class RunEnd { Stopped, TriesLimit, MinutesLimit, Goal, Failed };

// Minutes since a start, read from the clock in seconds since midnight; a
// reading more than 10000 seconds below the previous one means midnight
// has passed.
class RunTimer {
public:
    explicit RunTimer(const platform::Clock& clock);
    double elapsedMinutes();  // reads the clock

private:
    static long secondsOfDay(const platform::CivilTime& t);
    const platform::Clock& clock_;
    long start_ = 0, previous_ = 0, dayOffset_ = 0;
};

// The backup record of `best`: named "_TUNER_", with the backup comment.
FormulaRecord tunerBackupRecord(const FormulaRecord& best, const platform::CivilTime& now);

class TunerEngine {
public:
    TunerEngine(const EditionProfile& profile, const FormulaRecord& opened, UniformDraw rnd,
                const platform::Clock& clock, TunerBacktest backtest, TunerBackupWriter backup);

    // The back-test of the formula as opened: StartScore, and the test and
    // best scores equal to it. False when it failed (`error`) or, with
    // `cancelled` set, when it was cancelled.
    bool open(std::string& error, bool& cancelled);

    // One try with the controls as they stand.
    TunerTry generate(const TunerControls& controls);

    // Tries until `stop` is set (checked after each try) or, unattended,
    // until a limit is reached. `controls` is read before every try;
    // `afterTry` hears of each.
    RunEnd run(const std::function<TunerControls()>& controls, const std::atomic<bool>& stop,
               const std::optional<TarnwellBatch>& unattended, const std::function<void(const TunerTry&)>& afterTry);

    const EditionProfile& profile;
    FormulaRecord TunerOriginalFormula, TunerBestFormula, TunerTestFormula;
    TunerScore StartScore, TestScore, BestScore;
    TestTallies lastRecords;  // of the latest back-test
    int16_t span = -1;
    int32_t TunerTries = 0;
    std::string runFailure;  // why the last run ended on a failed try

private:
    NormRand normal_;
    const platform::Clock& clock_;
    TunerBacktest backtest_;
    TunerBackupWriter backup_;
};

}  // namespace zb
