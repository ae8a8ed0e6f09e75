#pragma once
// The load of the whole database and the refill of the main window's date
// and formula selectors.

#include <cstdint>
#include <string>

namespace zb {

struct Session;
class FinalSaves;

enum class LoadResult {
    Loaded = 0,  // the database is loaded
    Repeat = 1,  // stopped and must run again (settings written for the first time, new data folder)
    Failed = 2,  // cannot go on: the program ends
};

// The whole load: folders, settings, formulas, teams files, every season,
// the date index, the team lists, the current date and its team database.
// The tables of the previous load stay in place unless the load succeeds.
LoadResult FMS_Initialize(Session& s);

// Chooses the current date at load, settles the database method and
// builds the team database.
void FMS_SelectToday(Session& s);

// Writes the settings file; tells the user when it cannot be written. At
// exit and at a restart (`final`), a save another program's save kept off
// asks whether to wait again; false, untold, when the user goes on
// without it.
bool writeSettingsReported(Session& s, const FinalSaves* final = nullptr);

// What is lost when the settings are not written: named to the user.
std::string settingsNotKeptText(const Session& s);

// One load and the refill of both selectors; sets ReloadRequested when the
// load must run again.
LoadResult IN_Main(Session& s);
// Resets the view settings and the fonts before a load.
void IN_Constants(Session& s);
// Lists the formula files again and refills the formula selector.
void IN_Formula_Control(Session& s);

}  // namespace zb
