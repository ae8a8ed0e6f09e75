#pragma once
// The words every trend feature speaks: the point ranges a game's line
// falls into, the nine game situations, the fourteen opponent kinds, the
// month and weekday names and the after-condition combinations the Trend
// Seeker tries. One constant table per edition; the point ranges are the
// only part that differs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/edition_profile.h"

namespace zb {

struct TrendVocabulary {
    // Point ranges index the second dimension of the result table:
    // 0..NoLinesIndex - 1 from LineToRange, NoLinesIndex the games without a
    // line, AllLinesIndex (NoLinesIndex + 1) the sum of all of them.
    int16_t AllLinesIndex = 0;
    int16_t NoLinesIndex = 0;
    int16_t MaxRangeLine = 0;                  // largest whole-point line LineToRange covers
    std::vector<int16_t> LineToRange;          // 0..MaxRangeLine
    std::vector<std::string> PointRangeNames;  // 0..AllLinesIndex

    std::array<std::string, 10> SituationNames;     // 1..9; 0 empty
    std::array<std::string, 9> SituationCaptions;   // 0..8: situation k at k - 1
    std::array<std::string, 14> OpponentKindNames;  // by the bit number of the opponent kind
    std::array<std::string, 13> MonthNames;         // 1..12; 0 empty
    std::array<std::string, 8> WeekdayNames;        // 1 Sunday..7 Saturday; 0 empty
    std::vector<int32_t> AfterCombos;               // 1..726; 0 unused

    // The range of a line whose absolute value has `wholePoints` whole
    // points; a line beyond the table goes to the last real range, none
    // to NoLinesIndex.
    int16_t rangeOfLine(int32_t wholePoints, bool lineExists) const {
        if (wholePoints > MaxRangeLine) return lineExists ? static_cast<int16_t>(NoLinesIndex - 1) : NoLinesIndex;
        return LineToRange[static_cast<size_t>(wholePoints)];
    }
};

// The vocabulary of an edition; built once, read-only, shared by every
// thread.
const TrendVocabulary& TMS_Elaborate(Edition edition);

// The after-condition bit sets the Trend Seeker tries, in its order, at
// positions 1..242, or 1..726 with the good- and bad-opponent variants
// (position 0 is unused). Every call builds a new list.
std::vector<int32_t> TMS_BuildAfterCombos(bool includeGoodBad);

}  // namespace zb
