/*
 * Fits the game results to the chosen stats and turns the fit into formula parameters.
 * buildWizardRegression standardizes the terms, has Marvane_Diagonalize find their principal
 * components, fits and shrinks one coefficient per component, and carries the result back to raw
 * units. A separate least-squares fit supplies only the residual variance that sets the shrinkage.
 * Nothing is kept between calls, and a numeric failure at any stage comes back as a failed result
 * without weights.
 */
#include "tuning/wizard_regression.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zb {

namespace {

using Failure = RegressionResult::Failure;

constexpr float kSmallCoefficient = 0.000001f;  // smaller component coefficients are not shrunk
constexpr int kRidgePasses = 3;
constexpr int kRotationsPerElement = 50;

bool finite(float v) {
    return std::isfinite(v);
}

// x = M y for a square M and a vector, both over M's bounds.
std::vector<float> times(const FloatMatrix& M, const std::vector<float>& y) {
    // The result is as long as `y`, so this serves the 1..K matrices, where entry 0 stays 0, as
    // well as the 0..K matrix of the fit with intercept.
    std::vector<float> x(y.size(), 0.0f);
    for (int i = M.rowLo(); i <= M.rowHi(); ++i) {
        float sum = 0;
        for (int k = M.colLo(); k <= M.colHi(); ++k) sum += M(i, k) * y[static_cast<size_t>(k)];
        x[static_cast<size_t>(i)] = sum;
    }
    return x;
}

FloatMatrix transposed(const FloatMatrix& M) {
    FloatMatrix t(M.colLo(), M.colHi(), M.rowLo(), M.rowHi());
    for (int i = M.rowLo(); i <= M.rowHi(); ++i)
        for (int j = M.colLo(); j <= M.colHi(); ++j) t(j, i) = M(i, j);
    return t;
}

// The weights in hundredths; the rounding's remainder goes to the first
// stat chosen, unless that would make its weight negative, then to the
// largest weight.
void roundWeights(std::array<float, kWizardStats + 1>& w, int16_t firstStat) {
    // Three weights of 33.333 become 33.33 each, and the first stat gets the missing 0.01. Weights
    // 0, 16.667, 16.667 and 66.667 round to 100.01 in all; the first cannot give up 0.01, so the
    // largest does. If all weights are 0, the first stat gets the whole 100.
    float total = 0;
    for (int s = 1; s <= kWizardStats; ++s) {
        float& x = w[static_cast<size_t>(s)];
        x = std::floor(x * 100 + 0.5f) / 100;
        total += x;
    }
    const float remainder = 100 - total;
    size_t to = static_cast<size_t>(firstStat);
    if (w[to] + remainder < 0) to = static_cast<size_t>(std::max_element(w.begin() + 1, w.end()) - w.begin());
    w[to] += remainder;
}

}  // namespace

int Marvane_Diagonalize(FloatMatrix& A, FloatMatrix& V, int16_t K, int maxRotations) {
    V = FloatMatrix::ones(K, K);
    for (int i = 1; i <= K; ++i) V(i, i) = 1;
    for (int rotations = 0;; ++rotations) {
        int p = 1, q = 2;
        // With K = 1 the search below finds no pair and A(1, 2) alone is tested, which is why A
        // needs at least two columns.
        float biggest = std::fabs(A(1, 2));
        for (int i = 1; i < K; ++i)
            for (int j = i + 1; j <= K; ++j)
                if (std::fabs(A(i, j)) > biggest) {
                    biggest = std::fabs(A(i, j));
                    p = i;
                    q = j;
                }
        float diagonal = 0;
        for (int i = 1; i <= K; ++i) diagonal += std::fabs(A(i, i));
        // NaN compares false with everything, so without this test the loop would run on until the
        // rotation limit.
        if (!finite(biggest) || !finite(diagonal)) return -1;
        if (0.01f * diagonal / static_cast<float>(K) > biggest) return rotations;
        // Asked after the settled test, so a matrix that settles with exactly the permitted number
        // of rotations still counts.
        if (rotations >= maxRotations) return -1;

        const float h = 2 * A(p, q);
        const float l = A(p, p) - A(q, q);
        // A correlation matrix has a diagonal of about 1, so a pair gets this far only with an
        // element of about 0.01 or more. That keeps r above 0 for the divisions below.
        const float r = std::sqrt(h * h + l * l);
        const float c = std::sqrt((r + l) / (2 * r));
        const float sign = (h > 0 && l > 0) || (h < 0 && l < 0) ? 1.0f : -1.0f;
        const float s = sign * std::sqrt((r - l) / (2 * r));
        for (int i = 1; i <= K; ++i) {
            if (i == p || i == q) continue;
            // Both old values are copied first because each new one needs both. The mirrored
            // elements are written too, since later passes read either side of the diagonal.
            const float ip = A(i, p), iq = A(i, q);
            A(i, q) = A(q, i) = -s * ip + c * iq;
            A(i, p) = A(p, i) = s * iq + c * ip;
        }
        const float pp = A(p, p), qq = A(q, q), pq = A(p, q);
        A(p, p) = c * c * pp + 2 * c * s * pq + s * s * qq;
        A(q, q) = s * s * pp - 2 * c * s * pq + c * c * qq;
        A(p, q) = A(q, p) = (c * c - s * s) * pq + c * s * (qq - pp);
        for (int i = 1; i <= K; ++i) {
            // The same rotation is applied to the columns of V, which keeps them in step with A's
            // diagonal.
            const float ip = V(i, p), iq = V(i, q);
            V(i, q) = -s * ip + c * iq;
            V(i, p) = s * iq + c * ip;
        }
    }
}

// Works with entries 1..K throughout, entry 0 being unused except in the least-squares fit, where
// it is the intercept. `stats` maps entry q to the stat's column in the sample and to its place in
// the weights.
RegressionResult buildWizardRegression(const WizardSample& sample,
                                       const std::array<int16_t, kWizardMaxPicks + 1>& stats, int16_t K) {
    RegressionResult r;
    auto failed = [&r](Failure f) {
        // Starting from an empty result keeps half-finished values from reaching the caller.
        r = RegressionResult{};
        r.failure = f;
        return r;
    };
    const int16_t N = sample.N;
    const std::vector<float>& y = sample.RRY;
    // N = K + 1 games fit exactly: no residual variance is left, so the
    // ridge passes shrink nothing. Fewer games have no solution.
    if (K < 1 || K > kWizardMaxPicks || N < K + 1) return failed(Failure::Inversion);
    const float n = static_cast<float>(N);
    const float root = std::sqrt(static_cast<float>(N - 1));
    const auto k1 = static_cast<size_t>(K) + 1;

    // Standardized terms: each column of Z has mean 0 and length 1.
    std::vector<float> mean(k1, 0.0f), sd(k1, 0.0f);
    FloatMatrix Z = FloatMatrix::ones(N, K);
    for (int q = 1; q <= K; ++q) {
        const int stat = stats[static_cast<size_t>(q)];
        float sum = 0;
        for (int i = 1; i <= N; ++i) sum += sample.RRX(i, stat);
        const float m = sum / n;
        float squares = 0;
        for (int i = 1; i <= N; ++i) squares += (sample.RRX(i, stat) - m) * (sample.RRX(i, stat) - m);
        const float d = std::sqrt(squares / static_cast<float>(N - 1));
        // A term equal in all games has no spread and would divide by 0 below; the negated test
        // catches NaN as well.
        if (!(d > 0) || !finite(d)) return failed(Failure::Inversion);
        mean[static_cast<size_t>(q)] = m;
        sd[static_cast<size_t>(q)] = d;
        // root * d is the length of the centred column. Terms 1, 2 and 3 have mean 2 and d = 1,
        // and become -0.707, 0 and 0.707.
        for (int i = 1; i <= N; ++i) Z(i, q) = (sample.RRX(i, stat) - m) / (root * d);
    }

    // Principal components of the correlation matrix.
    FloatMatrix R(1, K, 1, std::max<int16_t>(K, 2));
    for (int p = 1; p <= K; ++p)
        for (int q = 1; q <= K; ++q) {
            float sum = 0;
            for (int i = 1; i <= N; ++i) sum += Z(i, p) * Z(i, q);
            R(p, q) = sum;
        }
    FloatMatrix V;
    // The limit grows with the matrix: K = 8 allows 50 x 64 = 3200 rotations.
    r.rotations = Marvane_Diagonalize(R, V, K, kRotationsPerElement * K * K);
    if (r.rotations < 0) return failed(Failure::Inversion);
    FloatMatrix C = FloatMatrix::ones(N, K);
    if (MAT_Multiply(Z, V, C) != 0) return failed(Failure::Multiply);
    FloatMatrix L = FloatMatrix::ones(K, K);
    // Computed afresh instead of taken from R's diagonal, because the diagonalization stops at a
    // tolerance and the components may still be slightly correlated.
    if (MAT_Multiply(transposed(C), C, L) != 0) return failed(Failure::Multiply);
    // MAT_Invert works in place, and L itself is needed again by each ridge pass.
    FloatMatrix inverse = L;
    if (MAT_Invert(inverse) != 0) return failed(Failure::Inversion);
    std::vector<float> O(k1, 0.0f);
    for (int p = 1; p <= K; ++p) {
        float sum = 0;
        // The results need no centring: the columns of Z, and so of C, sum to 0, which makes the
        // mean of y drop out.
        for (int i = 1; i <= N; ++i) sum += C(i, p) * y[static_cast<size_t>(i)];
        O[static_cast<size_t>(p)] = sum;
    }
    std::vector<float> alpha = times(inverse, O);

    // The residual variance of the least-squares fit with intercept on
    // the raw terms, rebuilt from Z.
    FloatMatrix X1(1, N, 0, K);
    for (int i = 1; i <= N; ++i) {
        X1(i, 0) = 1;
        for (int q = 1; q <= K; ++q)
            X1(i, q) = root * Z(i, q) * sd[static_cast<size_t>(q)] + mean[static_cast<size_t>(q)];
    }
    FloatMatrix U(0, K, 0, K);
    std::vector<float> o(k1, 0.0f);
    for (int j = 0; j <= K; ++j) {
        float sum = 0;
        for (int i = 1; i <= N; ++i) sum += X1(i, j) * y[static_cast<size_t>(i)];
        o[static_cast<size_t>(j)] = sum;
        for (int k = 0; k <= K; ++k) {
            float g = 0;
            for (int i = 1; i <= N; ++i) g += X1(i, j) * X1(i, k);
            U(j, k) = g;
        }
    }
    if (MAT_Invert(U) != 0) return failed(Failure::Inversion);
    const std::vector<float> b = times(U, o);
    float sy = 0, syy = 0, ssr = 0;
    for (int i = 1; i <= N; ++i) {
        sy += y[static_cast<size_t>(i)];
        syy += y[static_cast<size_t>(i)] * y[static_cast<size_t>(i)];
    }
    for (int j = 0; j <= K; ++j) ssr += b[static_cast<size_t>(j)] * o[static_cast<size_t>(j)];
    // Taking off the part due to the mean leaves the variation the terms explain; what remains of
    // the total is the residual, spread over N - K - 1 degrees of freedom (17 games and 8 stats
    // leave 8).
    ssr -= sy * sy / n;
    const int freedom = N - K - 1;
    const float variance = freedom == 0 ? 0.0f : (syy - sy * sy / n - ssr) / static_cast<float>(freedom);

    // Generalized ridge: one shrinkage per component, from the last pass.
    for (int pass = 0; pass < kRidgePasses; ++pass) {
        // Each pass starts again from L, so penalties do not add up from pass to pass.
        FloatMatrix ridge = L;
        for (int p = 1; p <= K; ++p) {
            const float a = alpha[static_cast<size_t>(p)];
            // Weak components are shrunk hardest: with a variance of 4, a coefficient of 2 adds 1
            // to the diagonal and one of 0.5 adds 16. Near 0 the quotient would grow without
            // bound.
            if (std::fabs(a) >= kSmallCoefficient) ridge(p, p) = ridge(p, p) + variance / (a * a);
        }
        if (MAT_Invert(ridge) != 0) return failed(Failure::Inversion);
        alpha = times(ridge, O);
    }

    // Back to standardized, then to raw units.
    float intercept = sy / n, sum = 0;
    std::vector<float> coef(k1, 0.0f);
    for (int q = 1; q <= K; ++q) {
        float beta = 0;
        for (int p = 1; p <= K; ++p) beta += V(q, p) * alpha[static_cast<size_t>(p)];
        // Undoes the scaling of Z; the intercept then gives up each term's mean times its raw
        // coefficient.
        coef[static_cast<size_t>(q)] = beta / (sd[static_cast<size_t>(q)] * root);
        intercept -= mean[static_cast<size_t>(q)] * coef[static_cast<size_t>(q)];
    }
    for (int q = 1; q <= K; ++q) {
        float& c = coef[static_cast<size_t>(q)];
        // The intercept is already complete, so dropping negative coefficients changes only the
        // weights and the multiplier. Coefficients 0.3, 0.1 and -0.2 give a sum of 0.4, weights
        // 75, 25 and 0, and a multiplier of 0.8.
        if (c < 0) c = 0;
        sum += c;
    }
    for (int q = 1; q <= K; ++q)
        r.weights[static_cast<size_t>(stats[static_cast<size_t>(q)])] =
            sum != 0 ? 100 * coef[static_cast<size_t>(q)] / sum : 0.0f;
    roundWeights(r.weights, stats[1]);
    r.homeAdvantage = intercept;
    r.multiplier = 2 * sum;
    // Checked at the end because NaN slips through the comparisons above and would otherwise end
    // up in the formula.
    bool allFinite = finite(r.homeAdvantage) && finite(r.multiplier);
    for (float w : r.weights) allFinite = allFinite && finite(w);
    if (!allFinite) return failed(Failure::Inversion);
    return r;
}

}  // namespace zb
