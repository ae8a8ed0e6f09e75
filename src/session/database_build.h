#pragma once
// Building the team database for the session's current date, database
// method and formula.

#include <cstdint>

namespace zb {

struct Session;

// Turns the current formula's database method into FMD_Data_Def and the
// caption FMD_Database, forces a rebuild, then FMS_AdjustDatabase.
void FMS_ApplyDataMethod(Session& s, int16_t view);

// Brings the team database up to date for Current_Date and FMD_Data_Def,
// incrementally where it can.
void FMS_AdjustDatabase(Session& s, int16_t view);

}  // namespace zb
