#pragma once
// The rules of the formula tuner that do not depend on a window: the score
// of a back-test, the perturbed weights of a try, when a try is kept, when
// an unattended run has reached its goal, and the deviation ladder of the
// parameter grid.

#include <array>
#include <cstdint>
#include <vector>

#include "formulas/backtest.h"
#include "formulas/formula_record.h"
#include "tuning/norm_rand.h"
#include "tuning/tuning_state.h"

namespace zb {

struct EditionProfile;

// Targets in their fixed order; the index is TunerTarget.
enum TunerTargetIndex { kBestAtsUnits = 0, kBestTotalsUnits, kBestSuPct, kBestAtsPct, kBestTotalsPct };
inline constexpr int kTunerTargetCount = 5;
using TunerTargets = std::array<bool, kTunerTargetCount>;

struct TunerScore {
    double AtsUnits = 0, TotalsUnits = 0, SuPct = 0, AtsPct = 0, TotalsPct = 0;
    bool operator==(const TunerScore&) const = default;
};

// What the window lets the user change while a run goes on; each try reads
// them afresh. Parameters 1..FormulaParamCount, slot 0 unused.
struct TunerControls {
    std::vector<char> enabled;
    std::vector<double> deviations;
    TunerTargets targets{true, false, false, false, false};
    bool progressive = true;
};
// Every parameter enabled at its default deviation, "Best ATS Units" alone.
TunerControls defaultControls(const EditionProfile& p);
// Parameter i's default deviation, FormulaParamSigma.
double defaultDeviation(const EditionProfile& p, int i);

// W x 100 / (W + L), as W / (W + L) x 100; 0 without decided games.
double calcpct(const TestRecord& r);
TunerScore tunerScore(const BacktestResult& r);

// The weights of a try from `base`. False when the try cannot be tested:
// a pro football try whose 32 stat weights sum to 0.
bool tryWeights(const EditionProfile& p, const FormulaRecord& base, const TunerControls& c, NormRand& normal,
                std::array<double, kFormulaWeights + 1>& out);

// Whether the test beats the best on every target that is on; never with
// no target on.
bool tryImproves(const TunerTargets& targets, const TunerScore& test, const TunerScore& best);

// Whether the best score reached the unattended goal: the targets that are
// on, in the order 0, 3, 1, 4, 2, each replacing the verdict by its own.
bool targetVerdict(const TunerTargets& targets, const TunerScore& best, const TarnwellBatch& limits);

// The deviation a grid row shows: at most three decimals.
double shownDeviation(double d);
// A left click (raise) or right click on a row showing `shown`, whose
// default deviation is `sigma`.
double steppedDeviation(double shown, double sigma, bool raise);

}  // namespace zb
