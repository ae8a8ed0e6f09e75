/*
 * Chooses the formula's stats greedily: for each pick, every stat not yet taken is tried as the
 * last column of a small regression, and the best scored one is kept. selectWizardStats builds the
 * design matrix, Marvane_SolveRegression fits it, and LSort orders the scores so that the winner
 * is found at the top end. Marvane_SelectStats applies this to the session's sample, which must
 * have been read in before, and leaves the picks or a failure flag in the wizard state.
 */
#include "tuning/wizard_select.h"

#include <utility>

#include "season/numeric.h"
#include "session/session.h"

namespace zb {

void UT_SwapLong(int32_t& x, int32_t& y) {
    std::swap(x, y);
}
void UT_SwapInt(int16_t& x, int16_t& y) {
    std::swap(x, y);
}

void LSort(std::vector<int32_t>& keys, std::vector<int16_t>& index, int16_t n) {
    for (int16_t i = 1; i <= n; ++i) index[static_cast<size_t>(i)] = i;
    int gap = n;
    while (gap > 0) {
        gap /= 2;
        if (gap == 0) break;  // a pass with gap 0 changes nothing
        // Keys 3, 1, 2 are sorted with gap 1: the first exchange gives 1, 3, 2 and the second 1,
        // 2, 3, while index ends as 2, 3, 1. After an exchange the smaller key keeps moving down;
        // j >= 1 is tested before the keys are read, as j can fall below the first slot.
        for (int i = 1; i <= n - gap; ++i) {
            if (keys[static_cast<size_t>(i)] <= keys[static_cast<size_t>(i + gap)]) continue;
            int j = i;
            do {
                const size_t a = static_cast<size_t>(j), b = static_cast<size_t>(j + gap);
                UT_SwapLong(keys[a], keys[b]);
                UT_SwapInt(index[a], index[b]);
                j -= gap;
            } while (j >= 1 && keys[static_cast<size_t>(j)] > keys[static_cast<size_t>(j + gap)]);
        }
    }
}

RegressionFit Marvane_SolveRegression(const FloatMatrix& X1, const std::vector<float>& y, int16_t N, int16_t b) {
    RegressionFit fit;
    std::vector<float> o(static_cast<size_t>(b) + 1, 0.0f);
    // G holds the products of the design's columns with each other and o their products with y. G
    // is symmetric, so one half is computed and mirrored.
    FloatMatrix G(0, b, 0, b);
    for (int j = 0; j <= b; ++j) {
        float sum = 0;
        for (int i = 1; i <= N; ++i) sum += X1(i, j) * y[static_cast<size_t>(i)];
        o[static_cast<size_t>(j)] = sum;
        for (int k = j; k <= b; ++k) {
            float g = 0;
            for (int i = 1; i <= N; ++i) g += X1(i, j) * X1(i, k);
            G(j, k) = G(k, j) = g;
        }
    }
    if (MAT_Invert(G) != 0) {
        fit.failed = true;
        return fit;
    }
    float ssr = 0, sy = 0, syy = 0;
    // G is now its own inverse, and row j times o gives coefficient j.
    for (int j = 0; j <= b; ++j) {
        float c = 0;
        for (int k = 0; k <= b; ++k) c += G(j, k) * o[static_cast<size_t>(k)];
        ssr += c * o[static_cast<size_t>(j)];
        if (j == b) fit.coefficient = c;
    }
    for (int i = 1; i <= N; ++i) {
        sy += y[static_cast<size_t>(i)];
        syy += y[static_cast<size_t>(i)] * y[static_cast<size_t>(i)];
    }
    const float n = static_cast<float>(N);
    // Both sums are taken about the mean, which is right only because column 0 is the intercept.
    // For y = 1, 2, 3 the total is 14 - 36 / 3 = 2. Results that are all equal have no variance to
    // explain and get R2 0. N must be at least 1.
    ssr -= sy * sy / n;
    const float sst = syy - sy * sy / n;
    fit.R2 = sst != 0 ? ssr / sst : 0.0f;
    return fit;
}

StatSelection selectWizardStats(const WizardSample& sample, int16_t n, const std::function<void(int16_t)>& picked) {
    StatSelection sel;
    auto& stats = sel.stats;
    auto chosen = [&](int16_t s, int16_t upTo) {
        for (int g = 1; g <= upTo; ++g)
            if (stats[static_cast<size_t>(g)] == s) return true;
        return false;
    };
    std::vector<int32_t> scores(kWizardStats + 1, 0);
    std::vector<int16_t> order(kWizardStats + 1, 0);
    const int16_t N = sample.N;
    for (int16_t b = 1; b <= n; ++b) {
        FloatMatrix X1(1, N, 0, b);
        for (int i = 1; i <= N; ++i) {
            X1(i, 0) = 1.0f;
            for (int g = 1; g < b; ++g) X1(i, g) = sample.RRX(i, stats[static_cast<size_t>(g)]);
        }
        for (int16_t s = 1; s <= kWizardStats; ++s) {
            scores[static_cast<size_t>(s)] = 0;
            // A stat already in the design would repeat a column and leave the matrix without an
            // inverse. Its score stays 0.
            if (chosen(s, b - 1)) continue;
            for (int i = 1; i <= N; ++i) X1(i, b) = sample.RRX(i, s);
            const RegressionFit fit = Marvane_SolveRegression(X1, sample.RRY, N, b);
            // One candidate that cannot be fitted ends the whole selection, not just its own
            // trial.
            if (fit.failed) {
                sel.failedPick = b;
                return sel;
            }
            // An R2 of 0.4237 becomes the integer key 4237, so smaller differences can tie. A stat
            // with a zero or negative coefficient keeps score 0.
            if (fit.coefficient > 0) scores[static_cast<size_t>(s)] = roundEven<int32_t>(fit.R2 * 10000.0f);
        }
        LSort(scores, order, kWizardStats);
        // The highest score is last. Taken stats can surface there when the scores are all 0, so
        // they are stepped over; in that case a stat that explained nothing is still picked.
        int p = kWizardStats;
        while (chosen(order[static_cast<size_t>(p)], b)) --p;
        stats[static_cast<size_t>(b)] = order[static_cast<size_t>(p)];
        if (picked) picked(b);
    }
    return sel;
}

std::string regressionFailureText(bool multiply) {
    return std::string(multiply ? "A matrix multiply error has occurred in the regression"
                                : "A matrix inversion error has occurred in the regression") +
           "\rmodel.  This is because the statistics that Marvane has"
           "\rselected are highly correlated to each other and a solution"
           "\ris not possible.  Try changing the number of weighting"
           "\rfactors, database method, or sample size (one at a time)"
           "\runtil Marvane can obtain a valid solution.";
}

void Marvane_SelectStats(Session& s, int16_t n) {
    WizardState& m = s.marvane;
    m.WizardStats = {};
    const StatSelection sel = selectWizardStats(m.sample, n, [&](int16_t b) { showWizardBar(m, 2, b * 100.0 / n); });
    m.WizardStats = sel.stats;
    if (sel.failedPick == 0) return;
    s.ui().msgBox(regressionFailureText(false) + "\r(Stat = " + std::to_string(sel.failedPick) + " )",
                  platform::mb::Exclamation, "Marvane");
    // Marvane_DesignFormula tests this flag after the call and clears it.
    m.WizardSelectFailed = -1;
}

}  // namespace zb
