#include "session/database_build.h"

#include "season/fn_text.h"
#include "season/ranks_power.h"
#include "session/session.h"

namespace zb {

TeamDbContext teamDbContext(Session& s) {
    TeamDbContext c;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    c.hasFormula = !f.Name.empty();
    c.lineSet = s.settings.Default_Lines;
    c.weights = f.Weights;
    if (s.season.LineShifter.NeutralZeroHomeAdv) zeroHomeAdvantage(c, s.profile);
    c.ui = &s.ui();
    c.currentView = s.shell.CurrentView;
    return c;
}

void setDataMethod(SeasonDb& db, const FormulaRecord& f) {
    DatabaseMethod& def = db.FMD_Data_Def;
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

void FMS_AdjustDatabase(Session& s, int16_t) {
    FMS_AdjustDatabase(s.season, s.profile, teamDbContext(s));
}

void FMS_PowerRatings(Session& s) {
    FMS_PowerRatings(s.season, s.profile, s.formulas.CurrentFormula.Weights);
}

}  // namespace zb
