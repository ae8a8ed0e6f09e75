#pragma once
// What the date picker frmSetDate shows and where its calendar settles:
// a date list of every DateIndex entry, and a calendar that only ever ends
// on a date with games.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/command_windows.h"

namespace zb {

struct SeasonDb;

std::string setDateCaption(int32_t mode);
int32_t setDateHelpContext(int32_t mode);

// One entry per DateIndex entry, in index order.
std::vector<std::string> setDateListTexts(const SeasonDb& db);

// Year * 12 + month: later months compare greater.
int32_t monthKey(int16_t day);

// The date with games the calendar moves to from `day`: forward, the first
// DateIndex date on or after it; backward, the last on or before it; never
// beyond the first or last date of DateIndex. `day` itself without a date
// index returns it unchanged.
int16_t settleOnGameDate(const SeasonDb& db, int16_t day, bool forward);

// The look of a calendar day: 1 plain, 2 with games, 3 today, 4 today
// with games.
int dayStyle(const SeasonDb& db, int16_t day, int16_t today);

// The list entry (from 0) of a date, -1 when it has none.
int32_t dateListPosition(const SeasonDb& db, int16_t day);

}  // namespace zb
