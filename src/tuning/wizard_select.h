#pragma once
// The formula wizard's automatic stat selection: forward selection over
// the 32 stats of the sample, each pick the stat whose least-squares fit
// (with the stats picked before and an intercept) explains the most of the
// results' variance while its own coefficient is positive. Single
// precision throughout.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tuning/wizard_state.h"

namespace zb {

struct Session;

void UT_SwapLong(int32_t& x, int32_t& y);
void UT_SwapInt(int16_t& x, int16_t& y);

// Sets index(i) = i for 1..n, then sorts keys(1..n) ascending, carrying
// index along: a shell sort with halving gaps that never exchanges equal
// keys (so equal keys keep no particular order across gaps).
void LSort(std::vector<int32_t>& keys, std::vector<int16_t>& index, int16_t n);

struct RegressionFit {
    bool failed = false;    // the normal equations have no inverse
    float R2 = 0;           // the share of the results' variance explained
    float coefficient = 0;  // of the last column
};

// The least-squares fit of y (1..N) on the design X1 (rows 1..N, columns
// 0..b, column 0 all ones).
RegressionFit Marvane_SolveRegression(const FloatMatrix& X1, const std::vector<float>& y, int16_t N, int16_t b);

struct StatSelection {
    std::array<int16_t, kWizardMaxPicks + 1> stats{};  // 1..n in picking order, then 0
    int16_t failedPick = 0;                            // the pick whose fit failed (the picks before it stay); 0 none
};

// Picks n (1..10) stats; `picked` hears each pick's number.
StatSelection selectWizardStats(const WizardSample& sample, int16_t n,
                                const std::function<void(int16_t pick)>& picked = {});

// The six lines every failed matrix step of the wizard shows, opened by
// the step that failed.
std::string regressionFailureText(bool multiply);

// Fills WizardStats with n picks from the wizard's sample and moves the
// second bar; after a failed fit its message and WizardSelectFailed set,
// the earlier picks kept.
void Marvane_SelectStats(Session& s, int16_t n);

}  // namespace zb
