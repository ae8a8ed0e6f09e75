/*
 * Finds dates in DateIndex by binary search over positions 1 to DateCount, which leaves 0 to mean
 * no match. The dates must be in ascending order. An empty index gives 0 from both searches, and
 * the callers here turn that into their own fallback.
 */
#include "season/date_index.h"

#include "season/numeric.h"
#include "season/season_db.h"

namespace zb {

int32_t FMS_DateIndexFind(const SeasonDb& db, int32_t date) {
    int32_t low = 1, high = db.DateCount;
    while (low <= high) {
        int32_t mid = (low + high) / 2;
        int32_t d = db.DateIndex[mid].Date;
        if (date < d)
            high = mid - 1;
        else if (date > d)
            low = mid + 1;
        else
            return mid;
    }
    return 0;
}

int16_t FMS_DateIndexOf(const SeasonDb& db, int16_t date) {
    int32_t p = FMS_DateIndexFind(db, date);
    return static_cast<int16_t>(p == 0 ? 1 : p);
}

int32_t FMS_FirstGameOfDate(const SeasonDb& db, int16_t date) {
    int32_t p = FMS_DateIndexFind(db, date);
    return p == 0 ? db.GameTableCount + 1 : db.DateIndex[p].FirstGame;
}

int32_t lastGameDateOnOrBefore(const SeasonDb& db, int32_t date) {
    int32_t low = 1, high = db.DateCount, found = 0;
    while (low <= high) {
        int32_t mid = (low + high) / 2;
        if (db.DateIndex[mid].Date <= date) {
            // This position qualifies, but a later one may too. With dates 10, 20, 30 and 25 asked
            // for, position 2 is kept, 3 is rejected and 2 is returned.
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

int16_t rangeEndPosition(const SeasonDb& db, int32_t date) {
    const int32_t p = lastGameDateOnOrBefore(db, date);
    return static_cast<int16_t>(p < 1 ? 1 : p);
}

int32_t FMS_FirstGameOfDateL(const SeasonDb& db, int32_t date) { return FMS_FirstGameOfDate(db, to16(date)); }

}  // namespace zb
