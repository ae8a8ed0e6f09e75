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

void FMS_ApplyDataMethod(Session& s, int16_t view) {
    SeasonDb& db = s.season;
    const FormulaRecord& f = s.formulas.CurrentFormula;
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
    FMS_AdjustDatabase(s, view);
}

void FMS_AdjustDatabase(Session& s, int16_t) {
    FMS_AdjustDatabase(s.season, s.profile, teamDbContext(s));
}

void FMS_PowerRatings(Session& s) {
    FMS_PowerRatings(s.season, s.profile, s.formulas.CurrentFormula.Weights);
}

}  // namespace zb
