#pragma once
// What the views keep between their runs for other views to read.

#include <array>
#include <cstdint>
#include <vector>

namespace zb {

// The rating percentage index of one main-list team, by its position in
// Class1Teams.
struct RpiEntry {
    float RPI = 0;
    float WP = 0;    // weighted winning fraction
    float OWP = 0;   // the opponents' winning fraction
    float OOWP = 0;  // the opponents' opponents'
    int16_t Team = 0;
    float SOS = 0;   // strength of schedule
};

// Entries of PlatinumResult: the verdicts of the last Platinum page run
// against the spread (team, class, result) and on the total (side 1 over
// or 2 under, class, result). Entries 0..11 stay 0.
namespace platinum {
inline constexpr size_t AtsTeam = 12, AtsClass = 13, AtsResult = 14;
inline constexpr size_t OuSide = 15, OuClass = 16, OuResult = 17;
}  // namespace platinum
using PlatinumResultBlock = std::array<int16_t, 18>;

// Counts by class 1..3 (Platinum Pick, strong play, possible play) and
// result 1..3 (won, lost, push); row and column 0 unused.
using PlatinumCounts = std::array<std::array<int32_t, 4>, 4>;
struct PlatinumTallies {
    PlatinumCounts ats{}, ou{};
    bool operator==(const PlatinumTallies&) const = default;
};

struct ViewsState {
    // The worker threads of the analyses that run on them: 0, one per
    // processor. Their results are the same for any number.
    int AnalysisThreads = 0;
    // 1..FMD_Class1_Count, slot 0 unused; made anew by every MD_RPI.
    std::vector<RpiEntry> RPITable;
    // Set while the Pool Picks page is built.
    int16_t PoolPicksBusy = 0;
    // Cleared at the start of every Platinum page run.
    PlatinumResultBlock PlatinumResult{};
    // The counts of the date the last Platinum summary listed.
    PlatinumTallies PlatinumTally;
};

}  // namespace zb
