#pragma once
// The formula wizard's shared values: the code of the back-end request under
// way (set by the wizard around its calls, stored by the command server),
// the sample size and target, the span and the betting window its back end
// found, and the reply text the command server answers with.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

namespace wizard {
inline constexpr int16_t None = 0;
inline constexpr int16_t SampleData = 1;
inline constexpr int16_t BettingWindow = 2;
inline constexpr int16_t SetFormula = 3;
inline constexpr int16_t SetParameters = 4;
// The wizard's reset of the parameters before a design run.
inline constexpr int16_t ParameterReset = 9999;
}  // namespace wizard

struct WizardRequests {
    // The last request; the team database stays quiet about averages it
    // cannot build while this is not 0.
    int16_t WizardRequest = wizard::None;
    int16_t WizardSampleWeeks = 0;
    // The sample size the wizard's sample file was built for; -1 none, so
    // that the wizard builds it again.
    int16_t WizardSampledWeeks = -1;
    int16_t WizardTarget = 0;  // 1 sides, 2 totals
    std::array<int16_t, 4> WizardWindowParams{};
    // The first game date of the earliest week of the last sample written;
    // 0 before any.
    int16_t WizardSampleStart = 0;
    // The betting window last found, in points; an upper 99 is no limit.
    float LowerLineDiff = 0;
    float UpperLineDiff = 0;
    // The reply slot: "Wait", a folder, the database method, or what the
    // wizard writes while it works.
    std::string Text1;
};

}  // namespace zb
