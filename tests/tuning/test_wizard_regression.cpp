// The wizard's regression on samples whose answer is known: a noise-free
// fit, samples of just K + 1 games, one stat worked through the three ridge passes by hand, the
// diagonalization against closed-form eigenvalues, the rounding of the
// weights and the samples it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include "synthetic_sample.h"
#include "tuning/wizard_regression.h"

using namespace zb;
using namespace zb::test;

namespace {

const std::vector<float> kX3 = {1, -3, 4, 2, -5, 0, 3, -1};
const std::vector<float> kX17 = {2, 1, -2, 5, 0, -4, 3, 1};

WizardSample exact(const std::function<float(const Terms&)>& result) {
    return syntheticSample(8, result, {{3, kX3}, {17, kX17}});
}

float sumOf(const RegressionResult& r) {
    return std::accumulate(r.weights.begin() + 1, r.weights.end(), 0.0f);
}

}  // namespace

TEST(WizardRegression, ANoiseFreeSampleGivesTheFormulaItCameFrom) {
    const WizardSample s = exact([](const Terms& t) { return 2 + 0.5f * t[3] + 1.5f * t[17]; });
    const RegressionResult r = buildWizardRegression(s, picks({3, 17}), 2);
    ASSERT_TRUE(r.built());
    EXPECT_NEAR(r.weights[3], 25, 0.01);
    EXPECT_NEAR(r.weights[17], 75, 0.01);
    EXPECT_NEAR(r.homeAdvantage, 2, 0.01);
    EXPECT_NEAR(r.multiplier, 4, 0.01);
    EXPECT_NEAR(sumOf(r), 100, 1e-4);
    for (int stat = 1; stat <= kWizardStats; ++stat) {
        if (stat != 3 && stat != 17) {
            EXPECT_EQ(r.weights[static_cast<size_t>(stat)], 0) << stat;
        }
    }
}

TEST(WizardRegression, KPlusOneGamesAreFittedExactlyWithoutShrinkage) {
    // As many games as coefficients: the fit goes through every game, no
    // residual variance is left and the ridge passes keep the plain
    // solution, worked out here by hand.
    struct Case {
        const char* what;
        std::map<int, std::vector<float>> columns;
        std::vector<float> y;
        std::vector<int16_t> stats;
        std::vector<float> weights;
        float homeAdvantage, multiplier;
    };
    const Case cases[] = {
        // y = -1 + 3 x
        {"one stat, two games", {{5, {1, 3}}}, {2, 8}, {5}, {100}, -1, 6},
        // y = 31/19 + 18/19 x3 + 23/19 x17
        {"two stats, three games", {{3, {1, -3, 4}}, {17, {2, 1, -2}}}, {5, 0, 3}, {3, 17}, {43.90f, 56.10f},
         31.0f / 19, 82.0f / 19},
    };
    for (const Case& c : cases) {
        const auto n = static_cast<int16_t>(c.y.size());
        WizardSample s = syntheticSample(n, [](const Terms&) { return 0.0f; }, c.columns);
        for (int i = 1; i <= n; ++i) s.RRY[static_cast<size_t>(i)] = c.y[static_cast<size_t>(i - 1)];
        std::array<int16_t, kWizardMaxPicks + 1> stats{};
        for (size_t q = 0; q < c.stats.size(); ++q) stats[q + 1] = c.stats[q];
        const RegressionResult r = buildWizardRegression(s, stats, static_cast<int16_t>(c.stats.size()));
        ASSERT_TRUE(r.built()) << c.what;
        for (size_t q = 0; q < c.stats.size(); ++q)
            EXPECT_NEAR(r.weights[static_cast<size_t>(c.stats[q])], c.weights[q], 1e-3) << c.what;
        EXPECT_NEAR(sumOf(r), 100, 1e-4) << c.what;
        EXPECT_NEAR(r.homeAdvantage, c.homeAdvantage, 1e-3) << c.what;
        EXPECT_NEAR(r.multiplier, c.multiplier, 1e-3) << c.what;
    }
}

TEST(WizardRegression, OneStatThroughTheThreeRidgePassesByHand) {
    // With one stat the components are the standardized terms themselves:
    // L = 1, alpha = O = sum of z * y, and each pass shrinks
    // alpha = O / (1 + v / alpha^2) with v the least-squares residual
    // variance.
    const std::vector<double> x = {1, 2, 4, 7}, y = {3, 4, 9, 11};
    WizardSample s = syntheticSample(4, [](const Terms&) { return 0.0f; }, {{5, {1, 2, 4, 7}}});
    for (int i = 1; i <= 4; ++i) s.RRY[static_cast<size_t>(i)] = static_cast<float>(y[static_cast<size_t>(i - 1)]);

    const double n = 4, mx = 3.5, my = 6.75;
    double sxx = 0, sxy = 0, syy = 0;
    for (size_t i = 0; i < 4; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
        syy += (y[i] - my) * (y[i] - my);
    }
    const double sd = std::sqrt(sxx / (n - 1));
    const double v = (syy - sxy * sxy / sxx) / (n - 2);
    const double o = sxy / std::sqrt(sxx);  // sum of z * y
    double alpha = o;
    for (int pass = 0; pass < 3; ++pass) alpha = o / (1 + v / (alpha * alpha));
    const double coef = alpha / (sd * std::sqrt(n - 1));

    const RegressionResult r = buildWizardRegression(s, picks({5}), 1);
    ASSERT_TRUE(r.built());
    EXPECT_EQ(r.rotations, 0);
    EXPECT_EQ(r.weights[5], 100);
    EXPECT_NEAR(r.multiplier, 2 * coef, 1e-4);
    EXPECT_NEAR(r.homeAdvantage, my - mx * coef, 1e-4);
    // The shrinkage is real: the least-squares slope is larger.
    EXPECT_LT(coef, sxy / sxx - 0.01);
}

TEST(WizardRegression, DiagonalizationFindsTheEigenvaluesOfTwoByTwo) {
    struct Case {
        float a, b, d;
        int rotations;
    };
    // A correlation matrix settles in one rotation; where the first
    // diagonal element is the smaller one, the first rotation only swaps
    // the two and a second one settles it.
    const std::vector<Case> cases = {
        {1, 0.6f, 1, 1}, {1, -0.35f, 1, 1}, {3, 0.5f, 1, 1}, {1, 0.5f, 3, 2}, {2, 0.004f, 1, 0}};
    for (const Case& c : cases) {
        FloatMatrix A = FloatMatrix::ones(2, 2), V;
        A(1, 1) = c.a;
        A(1, 2) = A(2, 1) = c.b;
        A(2, 2) = c.d;
        const int rotations = Marvane_Diagonalize(A, V, 2, 200);
        const double mid = (c.a + c.d) / 2.0, radius = std::hypot((c.a - c.d) / 2.0, c.b);
        const double low = std::min(A(1, 1), A(2, 2)), high = std::max(A(1, 1), A(2, 2));
        EXPECT_EQ(rotations, c.rotations) << c.a << " " << c.b << " " << c.d;
        const double tolerance = c.rotations == 0 ? 1e-4 : 1e-6;
        EXPECT_NEAR(high, mid + radius, tolerance) << c.a << " " << c.b << " " << c.d;
        EXPECT_NEAR(low, mid - radius, tolerance) << c.a << " " << c.b << " " << c.d;
        // V stays a rotation.
        EXPECT_NEAR(V(1, 1) * V(1, 2) + V(2, 1) * V(2, 2), 0, 1e-6);
        EXPECT_NEAR(V(1, 1) * V(1, 1) + V(2, 1) * V(2, 1), 1, 1e-6);
    }
}

TEST(WizardRegression, WeightsRoundToHundredthsThatSumToOneHundred) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> weights;  // stat, expected weight
        float multiplier;
    };
    std::mt19937 r(2);
    const std::vector<Case> cases = {
        // Equal coefficients: 33.33 three times leaves 0.01 for the first stat chosen.
        {"three equal", {{5, 33.34f}, {2, 33.33f}, {9, 33.33f}}, 6},
        // Every coefficient negative: all the weight goes to the first stat
        // chosen and the multiplier is 0.
        {"all negative", {{5, 100}, {2, 0}, {9, 0}}, 0},
    };
    const std::vector<std::function<float(const Terms&)>> results = {
        [](const Terms& t) { return 1 + t[5] + t[2] + t[9]; },
        [](const Terms& t) { return 10 - t[5] - 2 * t[2] - 0.5f * t[9]; },
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const RegressionResult res = buildWizardRegression(syntheticSample(40, results[k]), picks({5, 2, 9}), 3);
        ASSERT_TRUE(res.built()) << cases[k].what;
        for (auto [stat, weight] : cases[k].weights)
            EXPECT_NEAR(res.weights[static_cast<size_t>(stat)], weight, 1e-4) << cases[k].what << " stat " << stat;
        EXPECT_NEAR(sumOf(res), 100, 1e-4) << cases[k].what;
        EXPECT_NEAR(res.multiplier, cases[k].multiplier, 1e-3) << cases[k].what;
    }
    // The intercept takes the negative coefficients too.
    EXPECT_NEAR(buildWizardRegression(syntheticSample(40, results[1]), picks({5, 2, 9}), 3).homeAdvantage, 10, 1e-3);
}

TEST(WizardRegression, SamplesWithoutASolutionAreRefusedAsAFailedInversion) {
    const auto linear = [](const Terms& t) { return t[3] + t[17]; };
    struct Case {
        const char* what;
        WizardSample sample;
        std::array<int16_t, kWizardMaxPicks + 1> stats;
        int16_t K;
    };
    const std::vector<Case> cases = {
        {"fewer games than K + 1", syntheticSample(2, linear), picks({3, 17}), 2},
        {"one game", syntheticSample(1, linear), picks({3}), 1},
        {"a stat without spread", syntheticSample(20, linear, {{8, std::vector<float>(20, 4.0f)}}), picks({3, 8}), 2},
        {"the same stat twice", syntheticSample(20, linear), picks({3, 3}), 2},
    };
    for (const Case& c : cases) {
        const RegressionResult r = buildWizardRegression(c.sample, c.stats, c.K);
        EXPECT_EQ(r.failure, RegressionResult::Failure::Inversion) << c.what;
        EXPECT_EQ(sumOf(r), 0) << c.what;
    }
}
