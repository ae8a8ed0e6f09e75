#pragma once
// Wizard samples made up for the tests of the stat selection and the
// regression: every term drawn at random (small whole numbers, as rank
// differences are), the stated columns given, the result a function of
// the row's terms.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <vector>

#include "tuning/wizard_state.h"

namespace zb::test {

using Terms = std::array<float, kWizardStats + 1>;  // 1..32

inline WizardSample syntheticSample(int16_t n, const std::function<float(const Terms&)>& result,
                                    const std::map<int, std::vector<float>>& columns = {}, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> rank(-31, 31);
    WizardSample s;
    s.N = n;
    s.RRX = FloatMatrix::ones(n, kWizardStats);
    s.RRY.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        Terms t{};
        for (int stat = 1; stat <= kWizardStats; ++stat) {
            auto given = columns.find(stat);
            t[static_cast<size_t>(stat)] =
                given != columns.end() ? given->second[static_cast<size_t>(i - 1)] : static_cast<float>(rank(random));
            s.RRX(i, stat) = t[static_cast<size_t>(stat)];
        }
        s.RRY[static_cast<size_t>(i)] = result(t);
    }
    return s;
}

inline std::array<int16_t, kWizardMaxPicks + 1> picks(std::initializer_list<int16_t> stats) {
    std::array<int16_t, kWizardMaxPicks + 1> a{};
    size_t k = 1;
    for (int16_t s : stats) a[k++] = s;
    return a;
}

}  // namespace zb::test
