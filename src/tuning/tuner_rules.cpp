/*
 * Supplies the arithmetic and decisions behind a tuning try, without touching files or a window.
 * Weights are drawn around a base formula and brought into range, a back-test result is reduced to
 * five scores, and those scores decide whether the try replaces the best or an unattended goal is
 * met. The last two functions handle the deviations shown and stepped in the grid. Weights,
 * controls and deviations are indexed from 1, with slot 0 unused.
 */
#include "tuning/tuner_rules.h"

#include <cmath>

#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "season/text.h"

namespace zb {

namespace {

constexpr int kRescaledStats = 32;  // pro football's stat weights sum to 100

size_t at(int i) {
    return static_cast<size_t>(i);
}

}  // namespace

TunerControls defaultControls(const EditionProfile& p) {
    TunerControls c;
    const size_t n = at(p.FormulaParamCount) + 1;
    c.enabled.assign(n, 1);
    c.enabled[0] = 0;
    c.deviations.assign(n, 0.0);
    for (int i = 1; i <= p.FormulaParamCount; ++i) c.deviations[at(i)] = defaultDeviation(p, i);
    return c;
}

double defaultDeviation(const EditionProfile& p, int i) {
    // The single-precision table value as written (0.1, not 0.100000001).
    double d = 0;
    parseDouble(generalText(p.FormulaParamSigma[at(i)], 7), d);
    return d;
}

double calcpct(const TestRecord& r) {
    // Only r[1] and r[2] enter the percentage: 11 and 9 give 11 / 20 x 100 = 55.
    const double decided = static_cast<double>(r[1]) + static_cast<double>(r[2]);
    if (decided == 0) return 0;
    return static_cast<double>(r[1]) / decided * 100;
}

TunerScore tunerScore(const BacktestResult& r) {
    return {r.AtsUnits, r.TotalsUnits, calcpct(r.StraightUpRecord), calcpct(r.AtsRecord), calcpct(r.TotalsRecord)};
}

// `out` must not be the base's own weights, because the base values are read again after `out` has
// been changed.
bool tryWeights(const EditionProfile& p, const FormulaRecord& base, const TunerControls& c, NormRand& normal,
                std::array<double, kFormulaWeights + 1>& out) {
    out = base.Weights;
    for (int i = 1; i <= p.FormulaParamCount; ++i) {
        const size_t k = at(i);
        if (k >= c.enabled.size() || !c.enabled[k]) continue;
        double w = normal() * c.deviations[k] + base.Weights[k];
        // Window bounds move in half steps, rounded downwards: 3.7 becomes 3.5 and -1.2 becomes
        // -1.5. The limits are applied afterwards and so have the last word.
        if (i == p.LowerWindowParam || i == p.UpperWindowParam) w = std::floor(2 * w) / 2;
        if (w < p.FormulaParamMin[k]) w = p.FormulaParamMin[k];
        if (w > p.FormulaParamMax[k]) w = p.FormulaParamMax[k];
        out[k] = w;
    }
    const size_t lower = at(p.LowerWindowParam), upper = at(p.UpperWindowParam);
    // The lower bound must stay below the upper one. If the draws cross or meet, both return to
    // the base pair, while the other new weights are kept.
    if (out[lower] >= out[upper]) {
        out[lower] = base.Weights[lower];
        out[upper] = base.Weights[upper];
    }
    if (p.edition != Edition::PF) return true;
    double sum = 0;
    for (int i = 1; i <= kRescaledStats; ++i) sum += out[at(i)];
    if (sum == 0) return false;
    // A sum of 80 gives a scale of 0.8, so a weight of 4 becomes 5 and the total 100. Disabled
    // stat weights are rescaled as well, and can therefore change.
    const double scale = sum / 100;
    for (int i = 1; i <= kRescaledStats; ++i) out[at(i)] /= scale;
    return true;
}

bool tryImproves(const TunerTargets& t, const TunerScore& test, const TunerScore& best) {
    const bool improved[kTunerTargetCount] = {
        test.AtsUnits > best.AtsUnits,
        test.TotalsUnits > best.TotalsUnits,
        test.SuPct > best.SuPct,
        test.AtsPct > best.AtsPct || (test.AtsPct > 99.999999 && test.AtsUnits > best.AtsUnits),
        test.TotalsPct > best.TotalsPct || (test.TotalsPct > 99.999999 && test.TotalsUnits > best.TotalsUnits),
    };
    bool any = false;
    for (int i = 0; i < kTunerTargetCount; ++i) {
        if (!t[at(i)]) continue;
        if (!improved[i]) return false;
        any = true;
    }
    return any;
}

// The last target switched on decides alone: with ATS units reached but the SU percentage short,
// the verdict is false. With no target on it is false too.
bool targetVerdict(const TunerTargets& t, const TunerScore& best, const TarnwellBatch& limits) {
    bool verdict = false;
    if (t[kBestAtsUnits]) verdict = best.AtsUnits >= limits.minUnits();
    if (t[kBestAtsPct]) verdict = best.AtsPct >= limits.minPercent();
    if (t[kBestTotalsUnits]) verdict = best.TotalsUnits >= limits.minUnits();
    if (t[kBestTotalsPct]) verdict = best.TotalsPct >= limits.minPercent();
    if (t[kBestSuPct]) verdict = best.SuPct >= limits.minPercent();
    return verdict;
}

double shownDeviation(double d) {
    double v = 0;
    // Going through the display text makes the value equal what the row shows: 0.1234 becomes
    // 0.123.
    parseDouble(formatNumber(d, "##0.0##"), v);
    return v;
}

double steppedDeviation(double shown, double sigma, bool raise) {
    const double threshold = shown;
    // At exactly 1 a raise uses sigma but a lowering uses 0.1, so steps retrace each other. With
    // sigma 0.5, 1 rises to 1.5, which falls back to 1 and then to 0.9.
    double step = (raise ? threshold >= 1 : threshold > 1) ? sigma : 0.1;
    if (step > 1) step = 1;
    if (raise) return shown + step;
    const double lowered = shown - step;
    return lowered < 0 ? 0 : lowered;
}

}  // namespace zb
