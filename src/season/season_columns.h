#pragma once
// One season of the season files in memory.

#include <cstdint>
#include <vector>

namespace zb {

// One season in memory as parallel 1-based arrays (slot 0 unused), through
// which every reader and writer of season files works.
struct SeasonColumns {
    // The revision word of the stats file last read; every writer writes it.
    int16_t StatRevision = 0;

    std::vector<int16_t> SeasonDates, SeasonVisitors, SeasonHomes;
    // By stat, then game: SeasonVisitorStats[s][i] is stat s (1..K) of
    // game i, the layout of the file's arrays.
    std::vector<std::vector<int16_t>> SeasonVisitorStats, SeasonHomeStats;
    // As stored: a neutral-site game carries its code + 1000.
    std::vector<int16_t> SeasonGameCodes;
    std::vector<int16_t> SeasonLines, SeasonTotals, SeasonRotations;
    std::vector<int16_t> SeasonHomeStands, SeasonRoadTrips;

    // Re-creates every array for games 1..games and stats 1..statCount,
    // every element 0.
    void resize(int32_t games, int statCount);
    // The number of games the arrays hold.
    int32_t capacity() const { return SeasonDates.empty() ? 0 : static_cast<int32_t>(SeasonDates.size()) - 1; }
    int statCount() const { return SeasonVisitorStats.empty() ? 0 : static_cast<int>(SeasonVisitorStats.size()) - 1; }
};

}  // namespace zb
