#include "session/database_build.h"

#include "season/fn_text.h"
#include "season/team_lists.h"
#include "session/session.h"

namespace zb {

void FMS_ApplyDataMethod(Session& s, int16_t view) {
    SeasonDb& db = s.season;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    DatabaseMethod& def = db.FMD_Data_Def;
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
    FMS_AdjustDatabase(s, view);
}

void FMS_AdjustDatabase(Session& s, int16_t) {
    SeasonDb& db = s.season;
    if (db.Current_Year != db.TeamListsYear) FMS_BuildTeamLists(db, s.profile, db.Current_Year);
}

}  // namespace zb
