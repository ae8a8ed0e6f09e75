#pragma once
// The formula wizard's regression: a principal-component regression on
// the standardized terms of the chosen stats, shrunk by three passes of
// generalized ridge regression whose residual variance comes from a plain
// least-squares fit with intercept. The shrunk coefficients, carried back
// to raw units, give the formula: the intercept is the home advantage,
// the positive coefficients in percent of their sum the stat weights, and
// twice their sum the point-spread multiplier, so that the pro football
// prediction reproduces the fitted values. Single precision throughout.

#include <array>
#include <cstdint>

#include "tuning/wizard_state.h"

namespace zb {

struct RegressionResult {
    enum class Failure { None, Multiply, Inversion };
    Failure failure = Failure::None;
    std::array<float, kWizardStats + 1> weights{};  // 1..32 in hundredths, summing to 100
    float homeAdvantage = 0;
    float multiplier = 0;
    int rotations = 0;  // of the diagonalization
    bool built() const { return failure == Failure::None; }
};

// Rotates the symmetric A (rows 1..K, columns 1..max(K, 2)) until its
// largest off-diagonal element is below 1 % of the mean diagonal size,
// accumulating the rotations in V (1..K both ways, made the identity
// first): the columns of V become the eigenvectors, A's diagonal the
// eigenvalues. The number of rotations, or -1 when more than
// `maxRotations` would be needed or a value is no longer finite.
int Marvane_Diagonalize(FloatMatrix& A, FloatMatrix& V, int16_t K, int maxRotations);

// The formula from the sample and the stats stats[1..K]. Refused as a
// failed inversion: fewer than K + 1 games, a chosen stat whose terms are
// all equal, a diagonalization that does not settle, a value that is no
// longer finite.
RegressionResult buildWizardRegression(const WizardSample& sample,
                                       const std::array<int16_t, kWizardMaxPicks + 1>& stats, int16_t K);

}  // namespace zb
