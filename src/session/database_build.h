#pragma once
// Building the team database for the session's current date, database
// method and formula.

#include <cstdint>
#include <optional>
#include <string>

#include "season/team_database.h"

namespace zb {

struct FormulaRecord;
struct SeasonDb;
struct Session;

// What the team database build takes from the formula, the settings and
// the window.
TeamDbContext teamDbContext(Session& s);

// Turns the formula's database method into FMD_Data_Def and the caption
// FMD_Database and forces the next build to be a full one; method 0
// changes nothing.
void setDataMethod(SeasonDb& db, const FormulaRecord& f);
// Whether FMD_Data_Def selects the games the formula's own method does.
bool dataMethodInForce(const SeasonDb& db, const FormulaRecord& f);

// setDataMethod for the current formula, then FMS_AdjustDatabase.
void FMS_ApplyDataMethod(Session& s, int16_t view);

// Brings the team database up to date for Current_Date and FMD_Data_Def,
// incrementally where it can. A rolling or balanced average that fails to
// build leaves the team database empty and says so, except in the views
// whose analyses report such a failure themselves (3, 21, 25, 26, 27, 35,
// 38) and while a wizard request is pending: there the error goes on to
// the caller. A window shorter than asked is no failure.
void FMS_AdjustDatabase(Session& s, int16_t view);
// "The requested rolling (balanced) average could not be" ... on its lines.
std::string averageNotLoadedMessage(int32_t method);

// What is left of a rolling or balanced average that failed half way:
// nothing, so that nothing of it is shown; the next build is a full one.
void clearFailedWindow(SeasonDb& db);

// The build of FMS_AdjustDatabase for a view that warns, on any tables and
// showing nothing: a rolling or balanced average that cannot be built is
// cleared and its warning returned; any other failure goes on to the
// caller. A worker thread collects the warnings for the window to show.
std::optional<std::string> adjustDatabaseOrWarning(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx);

// The power ratings for the current formula's weights.
void FMS_PowerRatings(Session& s);

}  // namespace zb
