#pragma once
// Building the team database for the session's current date, database
// method and formula.

#include <cstdint>

#include "season/team_database.h"

namespace zb {

struct Session;

// What the team database build takes from the formula, the settings and
// the window.
TeamDbContext teamDbContext(Session& s);

// Turns the current formula's database method into FMD_Data_Def and the
// caption FMD_Database, forces a rebuild, then FMS_AdjustDatabase.
void FMS_ApplyDataMethod(Session& s, int16_t view);

// Brings the team database up to date for Current_Date and FMD_Data_Def,
// incrementally where it can. The view number changes nothing.
void FMS_AdjustDatabase(Session& s, int16_t view);

// The power ratings for the current formula's weights.
void FMS_PowerRatings(Session& s);

}  // namespace zb
