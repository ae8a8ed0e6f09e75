#pragma once
// The season database in memory: every season's files read into one game
// table in date order, the date index with its display texts, the season
// table and each team's game list; and the current date with its season
// and week.

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace zb {

struct EditionProfile;
struct SeasonDb;

inline constexpr const char* kSettingsFolderName = "Zembra 2021/";
inline constexpr const char* kPreviousVersionFolder = "Zembra 2020/";

// The root of the program's drive: ZEMBRA_DRIVE, or the home folder.
std::string defaultDriveRoot();
// Sets DriveRoot (when empty), SettingsDir and WindowsMajorVersion.
void FMS_DefaultFolders(SeasonDb& db);

// Reads every season of db.SeasonFiles (FMS_ListSeasons fills them) with
// its lines and user line files into GameTable, builds TeamGames, the date
// index and SeasonTable. A season that cannot be read, or would take the
// games or dates of all seasons past the capacity (the edition's games and
// dates of a season for every season listed, one date kept for today), is
// left out with a message naming it; its files are not rewritten from what
// was read of it. Each team's game list holds all its games. The teams
// files must be read.
void FMS_LoadSeasons(SeasonDb& db, const EditionProfile& p, platform::Ui& ui);

// Sets Current_Date, Current_Year and CurrentWeek, first undoing any shift
// of the current date's lines. Does not rebuild the team database.
void FMS_SetCurrentDate(SeasonDb& db, int16_t date);
void FMS_SetCurrentDateL(SeasonDb& db, int32_t date);

// Moves the current date forward to the first date that has an unplayed
// game (never past the last date of the index).
void FMS_FirstOpenDate(SeasonDb& db);

// The date the program opens on: today when it lies after the last game
// (with an entry of its own in the date index), else the first game date
// on or after today moved forward to the first open date. Sets TodayDate.
void selectTodayDate(SeasonDb& db, int16_t today);

// Position of the year in SeasonTable, or -1.
int16_t FMS_SeasonOfYear(const SeasonDb& db, int16_t year);

// The GameTable range from the first game of the first date to the last
// game of the last date.
void FMS_GameRangeOfDates(const SeasonDb& db, int16_t firstDate, int16_t lastDate, int32_t& firstIndex,
                          int32_t& lastIndex);

// Fills WeekGames with the games of the Tuesday-to-Monday week that holds
// the date; returns their count.
int16_t FMS_GamesForDate(SeasonDb& db, int16_t date);

}  // namespace zb
