/*
 * Supplies the date picker's texts, calendar positions and day styles from DateIndex, whose
 * entries run from 1 to DateCount. The functions keep no state of their own. settleOnGameDate
 * relies on the dates being in ascending order.
 */
#include "tools/date_picker.h"

#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/season_db.h"

namespace zb {

std::string setDateCaption(int32_t mode) { return mode == kPickFirstDate ? "Set Fixed At Date" : "Set Current Date"; }

int32_t setDateHelpContext(int32_t mode) { return mode != kPickCurrentDate ? 1950 : 2570; }

std::vector<std::string> setDateListTexts(const SeasonDb& db) {
    std::vector<std::string> texts;
    for (int16_t k = 1; k <= db.DateCount; ++k) texts.push_back(FN_DateCaption(db.DateIndex[k].Date));
    return texts;
}

// December 2021 gives 2021 * 12 + 12 = 24264 and January 2022 gives 24265, so the order holds
// across the turn of the year.
int32_t monthKey(int16_t day) { return FN_Year(day) * 12 + FN_Month(day); }

int16_t settleOnGameDate(const SeasonDb& db, int16_t day, bool forward) {
    if (db.DateCount < 1) return day;
    const int16_t first = db.DateIndex[1].Date, last = db.DateIndex[db.DateCount].Date;
    // Clamping first means the scans below deal only with days strictly between the ends. With
    // dates 10, 17 and 24, day 12 settles on 17 forward and on 10 backward.
    if (day <= first) return first;
    if (day >= last) return last;
    if (forward) {
        for (int16_t k = 1; k <= db.DateCount; ++k)
            if (db.DateIndex[k].Date >= day) return db.DateIndex[k].Date;
        return last;
    }
    for (int16_t k = db.DateCount; k >= 1; --k)
        if (db.DateIndex[k].Date <= day) return db.DateIndex[k].Date;
    return first;
}

int dayStyle(const SeasonDb& db, int16_t day, int16_t today) {
    // The two facts add up: 1 or 2 for the games, plus 2 for today, so today with games is 2 + 2 =
    // 4.
    int style = FMS_DateIndexFind(db, day) != 0 ? 2 : 1;
    return day == today ? style + 2 : style;
}

int32_t dateListPosition(const SeasonDb& db, int16_t day) {
    // DateIndex counts from 1 and the list from 0, hence k - 1.
    for (int16_t k = 1; k <= db.DateCount; ++k)
        if (db.DateIndex[k].Date == day) return k - 1;
    return -1;
}

}  // namespace zb
