// The automatic stat selection: the sort it ranks candidates with, the
// least-squares fit it scores them by, and the forward selection on made-up
// samples whose best stats are known.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fixtures/fake_services.h"
#include "fixtures/formula_fixtures.h"
#include "synthetic_sample.h"
#include "tuning/wizard_select.h"

using namespace zb;
using namespace zb::test;

namespace {

// The least-squares fit of y on an intercept and the given columns by
// Householder QR in double: the coefficients and R squared.
struct Exact {
    // coef[0] is the intercept and coef[j] belongs to x[j - 1], so the last entry goes with the
    // last column given.
    std::vector<double> coef;
    double r2 = 0;
};

// Reflections turn the matrix into an upper triangle, the same reflections are applied to y, and
// back substitution then gives the coefficients. The work is done on the copies a and b, because R
// squared is taken at the end from the untouched x and y. The columns must be independent of each
// other and of the intercept, and y must vary, or a divisor becomes zero.
Exact qrFit(const std::vector<std::vector<double>>& x, const std::vector<double>& y) {
    const size_t n = y.size(), p = x.size() + 1;
    // Every cell starts at 1.0 and the copy loop begins at column 1, which leaves column 0 as the
    // intercept.
    std::vector<std::vector<double>> a(n, std::vector<double>(p, 1.0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 1; j < p; ++j) a[i][j] = x[j - 1][i];
    std::vector<double> b = y;
    for (size_t k = 0; k < p; ++k) {
        double norm = 0;
        for (size_t i = k; i < n; ++i) norm += a[i][k] * a[i][k];
        // The sign is opposite to that of the diagonal element, so the subtraction from v[k] adds
        // two magnitudes and loses no digits: a diagonal of 3 in a column of length 5 gives norm
        // -5 and v[k] = 8.
        norm = std::sqrt(norm) * (a[k][k] > 0 ? -1 : 1);
        std::vector<double> v(n, 0.0);
        for (size_t i = k; i < n; ++i) v[i] = a[i][k];
        v[k] -= norm;
        double vv = 0;
        for (size_t i = k; i < n; ++i) vv += v[i] * v[i];
        for (size_t j = k; j < p; ++j) {
            double d = 0;
            for (size_t i = k; i < n; ++i) d += v[i] * a[i][j];
            for (size_t i = k; i < n; ++i) a[i][j] -= 2 * d / vv * v[i];
        }
        double d = 0;
        for (size_t i = k; i < n; ++i) d += v[i] * b[i];
        for (size_t i = k; i < n; ++i) b[i] -= 2 * d / vv * v[i];
    }
    Exact e;
    e.coef.assign(p, 0.0);
    // The check comes before the decrement, so the body sees k from p - 1 down to 0 although k is
    // unsigned.
    for (size_t k = p; k-- > 0;) {
        double s = b[k];
        for (size_t j = k + 1; j < p; ++j) s -= a[k][j] * e.coef[j];
        e.coef[k] = s / a[k][k];
    }
    double mean = 0, sst = 0, sse = 0;
    for (double v : y) mean += v / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        double fitted = e.coef[0];
        for (size_t j = 1; j < p; ++j) fitted += e.coef[j] * x[j - 1][i];
        sst += (y[i] - mean) * (y[i] - mean);
        sse += (y[i] - fitted) * (y[i] - fitted);
    }
    e.r2 = 1 - sse / sst;
    return e;
}

float noise(std::mt19937& r, float sd) {
    return std::normal_distribution<float>(0.0f, sd)(r);
}

}  // namespace

// LSort works on slots 1 to n and reports where each key stood before: 5, 1, 4 becomes 1, 4, 5,
// whose keys came from slots 2, 3 and 1.
TEST(WizardSort, ShellSortCarriesTheIndexAlong) {
    struct Case {
        std::vector<int32_t> keys, sorted;
        std::vector<int16_t> index;
    };
    const std::vector<Case> cases = {
        {{5, 1, 4}, {1, 4, 5}, {2, 3, 1}},
        // Equal keys are never exchanged with each other.
        {{3, 1, 3, 2}, {1, 2, 3, 3}, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> keys{0};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // All zeros on entry, so the expected positions have to come from LSort itself.
        std::vector<int16_t> index(keys.size(), 0);
        LSort(keys, index, static_cast<int16_t>(c.keys.size()));
        EXPECT_EQ(std::vector<int32_t>(keys.begin() + 1, keys.end()), c.sorted);
        EXPECT_EQ(std::vector<int16_t>(index.begin() + 1, index.end()), c.index);
    }
}

TEST(WizardFit, CoefficientAndRSquaredMatchADoublePrecisionSolve) {
    std::mt19937 r(5);
    const WizardSample s =
        syntheticSample(60, [&](const Terms& t) { return 3 + 0.8f * t[4] - 0.3f * t[9] + 0.1f * t[22] + noise(r, 4); });
    const std::vector<int> columns = {4, 9, 22};
    // Fits the first b columns: {4}, then {4, 9}, then {4, 9, 22}. The terms left out stay in the
    // results as unexplained variation, so R squared is also compared well below 1.
    for (int16_t b = 1; b <= 3; ++b) {
        FloatMatrix x1(1, s.N, 0, b);
        std::vector<std::vector<double>> x(static_cast<size_t>(b), std::vector<double>(static_cast<size_t>(s.N)));
        for (int i = 1; i <= s.N; ++i) {
            x1(i, 0) = 1;
            for (int g = 1; g <= b; ++g) {
                x1(i, g) = s.RRX(i, columns[static_cast<size_t>(g - 1)]);
                // Read back from the float matrix, so both solvers work on identical inputs and
                // differ in their arithmetic alone.
                x[static_cast<size_t>(g - 1)][static_cast<size_t>(i - 1)] = x1(i, g);
            }
        }
        const RegressionFit fit = Marvane_SolveRegression(x1, s.RRY, s.N, b);
        const Exact want = qrFit(x, std::vector<double>(s.RRY.begin() + 1, s.RRY.end()));
        ASSERT_FALSE(fit.failed);
        EXPECT_NEAR(fit.R2, want.r2, 1e-4) << b << " columns";
        // The fit reports one coefficient, that of the last column. The tolerance grows with its
        // size: a coefficient of 0.8 may be off by 1.8e-4.
        EXPECT_NEAR(fit.coefficient, want.coef[static_cast<size_t>(b)], 1e-4 * (1 + std::fabs(want.coef.back())))
            << b << " columns";
    }
}

TEST(WizardSelection, RecoversTheStatsTheResultsDependOn) {
    std::mt19937 r(11);
    const WizardSample s =
        syntheticSample(300, [&](const Terms& t) { return 1.5f * t[17] + 0.5f * t[3] + noise(r, 3); });
    const StatSelection sel = selectWizardStats(s, 2);
    EXPECT_EQ(sel.failedPick, 0);
    // The order counts too: stat 17, with the larger weight, has to be picked before stat 3.
    EXPECT_EQ(sel.stats, picks({17, 3}));
}

// A pick without any positive score is still a pick, not a failure, so failedPick stays 0 and the
// numbers run down from 32. The sample is large to keep chance out of it: if the terms are
// independent and equally spread, a one-column coefficient lies near -1 with a scatter of about
// sqrt(31 / 1000) = 0.18.
TEST(WizardSelection, WithEveryScoreZeroTheHighestStatNotPickedIsTaken) {
    struct Case {
        const char* what;
        std::function<float(const Terms&)> result;
    };
    const std::vector<Case> cases = {
        {"every coefficient negative",
         [](const Terms& t) {
             float y = 0;
             for (int s = 1; s <= kWizardStats; ++s) y -= t[static_cast<size_t>(s)];
             return y;
         }},
        {"equal results", [](const Terms&) { return 7.0f; }},
    };
    for (const Case& c : cases) {
        const StatSelection sel = selectWizardStats(syntheticSample(1000, c.result), 3);
        EXPECT_EQ(sel.failedPick, 0) << c.what;
        EXPECT_EQ(sel.stats, picks({32, 31, 30})) << c.what;
    }
}

TEST(WizardSelection, ASingularFitEndsTheSelectionWithItsMessage) {
    // Stat 20 is the sum of the two stats picked first, so every fit of
    // the third pick that holds it has no solution.
    std::mt19937 r(3), terms(4);
    // Whole numbers this small add without rounding in float, so the sum column depends exactly on
    // the other two.
    std::uniform_int_distribution<int> rank(-31, 31);
    std::vector<float> x3(200), x17(200), sum(200);
    for (size_t i = 0; i < 200; ++i) {
        x3[i] = static_cast<float>(rank(terms));
        x17[i] = static_cast<float>(rank(terms));
        sum[i] = x3[i] + x17[i];
    }
    const WizardSample sample = syntheticSample(
        200, [&](const Terms& t) { return 1.5f * t[17] + 0.5f * t[3] + noise(r, 3); }, {{3, x3}, {17, x17}, {20, sum}});

    FormulaFixture f;
    FakeUi& ui = f.fake.ui;
    WizardState& m = f.session.marvane;
    m.sample = sample;
    std::vector<double> bar;
    m.display.bar = [&](int which, double percent) {
        if (which == 2) bar.push_back(percent);
    };
    Marvane_SelectStats(f.session, 4);
    EXPECT_EQ(m.WizardSelectFailed, -1);
    // Before noise, stat 17 alone explains 2.25 / 2.5 = 0.9 of the variation and the sum 0.8, so
    // the first pick is certain where the second is not.
    EXPECT_EQ(m.WizardStats[1], 17);
    // Stat 3 and the sum explain the same at the second pick.
    EXPECT_TRUE(m.WizardStats[2] == 3 || m.WizardStats[2] == 20) << m.WizardStats[2];
    EXPECT_EQ(m.WizardStats[3], 0);
    // Four picks were asked for, so a finished pick is worth 25 percent. The third one fails
    // before it reports 75.
    EXPECT_EQ(bar, (std::vector<double>{25, 50}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Marvane");
    EXPECT_EQ(ui.boxes[0].flags, platform::mb::Exclamation);
    EXPECT_EQ(ui.boxes[0].text, regressionFailureText(false) + "\r(Stat = 3 )");
    // The check above builds its expectation with the program's own function, so the wording is
    // pinned here separately. The literal is 55 characters long.
    EXPECT_EQ(ui.boxes[0].text.substr(0, 55), "A matrix inversion error has occurred in the regression");
}
