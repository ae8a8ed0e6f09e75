/*
 * Runs the team database build for a session and settles what happens when it fails.
 * FMS_ApplyDataMethod writes the formula's method into FMD_Data_Def, which the build then reads,
 * so the order of its two calls matters. FMS_AdjustDatabase for a session either lets errors
 * through, for the quiet views, or goes through adjustDatabaseOrWarning and shows the warning it
 * returns. That function takes the tables and context as arguments and does not need the session.
 */
#include "session/database_build.h"

#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/ranks_power.h"
#include "session/session.h"

namespace zb {

TeamDbContext teamDbContext(Session& s) {
    TeamDbContext c;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    c.hasFormula = !f.Name.empty();
    c.lineSet = s.settings.Default_Lines;
    c.weights = f.Weights;
    // Has to follow the assignment of c.weights, which would overwrite any change made to them
    // earlier.
    if (s.season.LineShifter.NeutralZeroHomeAdv) zeroHomeAdvantage(c, s.profile);
    c.ui = &s.ui();
    c.currentView = s.shell.CurrentView;
    return c;
}

void setDataMethod(SeasonDb& db, const FormulaRecord& f) {
    DatabaseMethod& def = db.FMD_Data_Def;
    // Set ahead of the switch, so a full build is forced even for a formula with method 0, whose
    // request and caption stay as they are.
    db.ForceRebuild = -1;
    switch (f.DataMethod) {
        case 1:
            def.Request_Method = 2;
            db.FMD_Database = "All Games Season To Date";
            break;
        case 2:
            def.Request_Method = 3;
            def.Number_Of_Games = f.DataValue;
            db.FMD_Database = "Rolling Average of Last " + formatNumber(f.DataValue, "00") + " Games";
            break;
        case 3:
            def.Request_Method = 1;
            db.RangeStartDate = f.DataValue;
            db.FMD_Database = "All Games Starting At " + FN_DateCaption(db.RangeStartDate);
            break;
        case 4:
            def.Request_Method = 4;
            def.Number_Of_Games = f.DataValue;
            db.FMD_Database = "Balanced Average of Last " + formatNumber(f.DataValue, "00") + " Games";
            break;
        default: break;
    }
}

// Mirrors the mapping in setDataMethod, and the two must change together. Only the values a method
// uses are compared: for method 1 a game count left from an earlier request does not matter.
bool dataMethodInForce(const SeasonDb& db, const FormulaRecord& f) {
    const DatabaseMethod& def = db.FMD_Data_Def;
    switch (f.DataMethod) {
        case 1: return def.Request_Method == 2;
        case 2: return def.Request_Method == 3 && def.Number_Of_Games == f.DataValue;
        case 3: return def.Request_Method == 1 && db.RangeStartDate == f.DataValue;
        case 4: return def.Request_Method == 4 && def.Number_Of_Games == f.DataValue;
        default: return true;  // a formula without a method takes any
    }
}

void FMS_ApplyDataMethod(Session& s, int16_t view) {
    setDataMethod(s.season, s.formulas.CurrentFormula);
    FMS_AdjustDatabase(s, view);
}

namespace {

// The views whose analyses build many windows in a row, and the wizard's
// requests, report a failed build their own way.
bool quietAboutWindows(const Session& s, int16_t view) {
    switch (view) {
        case 3: case 21: case 25: case 26: case 27: case 35: case 38: return true;
        default: return s.wizard.WizardRequest != wizard::None;
    }
}

}  // namespace

// Any method but 4 reads as rolling, so this is meant for 3 and 4 only, which
// adjustDatabaseOrWarning checks first.
std::string averageNotLoadedMessage(int32_t method) {
    return std::string("The requested ") + (method == 4 ? "balanced" : "rolling") +
           " average could not be\rsuccessfully loaded.\r\rPlease try another database selection.";
}

void clearFailedWindow(SeasonDb& db) {
    clearTeamData(db);
    db.rankWork.stale = 0;
    db.LeagueAvgTotal = 0;
}

std::optional<std::string> adjustDatabaseOrWarning(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx) {
    // Read before the build, so the handler judges by the method that was asked for.
    const int32_t method = db.FMD_Data_Def.Request_Method;
    try {
        FMS_AdjustDatabase(db, p, ctx);
    } catch (...) {
        // Only rolling (3) and balanced (4) requests turn into a warning; for the others the bare
        // throw passes on the original exception with its type, and the tables are not cleared.
        if (method != 3 && method != 4) throw;
        clearFailedWindow(db);
        return averageNotLoadedMessage(method);
    }
    return std::nullopt;
}

void FMS_AdjustDatabase(Session& s, int16_t view) {
    SeasonDb& db = s.season;
    // Picks the overload that takes the tables directly; an exception reaches the caller, with no
    // message and no clearing here.
    if (quietAboutWindows(s, view)) return FMS_AdjustDatabase(db, s.profile, teamDbContext(s));
    // By the time a warning comes back the tables are already cleared, so the status line and the
    // message box appear over an empty database.
    if (const std::optional<std::string> warning = adjustDatabaseOrWarning(db, s.profile, teamDbContext(s))) {
        UT_ShowStatus(s.ui(), "", view, db.FMD_Database);
        s.ui().msgBox(*warning, platform::mb::Exclamation, "Zembra");
    }
}

void FMS_PowerRatings(Session& s) {
    FMS_PowerRatings(s.season, s.profile, s.formulas.CurrentFormula.Weights);
}

}  // namespace zb
