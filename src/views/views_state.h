#pragma once
// What the views keep between their runs for other views to read.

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

struct ViewsState {
    // 1..FMD_Class1_Count, slot 0 unused; made anew by every MD_RPI.
    std::vector<RpiEntry> RPITable;
};

}  // namespace zb
