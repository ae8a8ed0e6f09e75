#pragma once
// Lookups on the date index: one binary search by date.

#include <cstdint>

namespace zb {

struct SeasonDb;

// Position of the date in DateIndex, 0 when the date is not there.
int32_t FMS_DateIndexFind(const SeasonDb& db, int32_t date);
// Position of the date in DateIndex; 1 when the date is not there.
int16_t FMS_DateIndexOf(const SeasonDb& db, int16_t date);
// GameTable index of the date's first game; GameTableCount + 1 when none.
int32_t FMS_FirstGameOfDate(const SeasonDb& db, int16_t date);
int32_t FMS_FirstGameOfDateL(const SeasonDb& db, int32_t date);
// Position in DateIndex of the last date on or before `date`; 0 when every
// date is later. A current date without games of its own runs from here.
int32_t lastGameDateOnOrBefore(const SeasonDb& db, int32_t date);
// Where a range of past games up to `date` ends: the position of the last
// game date on or before it, or 1 (the first game date) when every game
// date is later. FMS_DateIndexOf answers 1 for any date without games,
// which would end such a range on the first date of the database.
int16_t rangeEndPosition(const SeasonDb& db, int32_t date);

}  // namespace zb
