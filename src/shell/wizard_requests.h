#pragma once
// The request slots of the formula wizard that the command server fills for
// the wizard's outside front end, and the reply text that front end reads.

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
    // The reply slot: "Wait", a folder, the database method, or what the
    // wizard writes while it works.
    std::string Text1;
};

}  // namespace zb
