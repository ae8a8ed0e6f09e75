#include "session/database_build.h"

#include "season/ranks_power.h"
#include "session/shared_rebuilds.h"
#include "session/session.h"

namespace zb {

TeamDbContext teamDbContext(Session& s) {
    TeamDbContext c;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    c.hasFormula = !f.Name.empty();
    c.lineSet = s.settings.Default_Lines;
    c.weights = f.Weights;
    c.ui = &s.ui();
    c.currentView = s.shell.CurrentView;
    return c;
}

void FMS_ApplyDataMethod(Session& s, int16_t view) {
    FMS_SetDataMethod(s);
    s.season.ForceRebuild = -1;
    FMS_AdjustDatabase(s, view);
}

void FMS_AdjustDatabase(Session& s, int16_t) {
    FMS_AdjustDatabase(s.season, s.profile, teamDbContext(s));
}

void FMS_PowerRatings(Session& s) {
    FMS_PowerRatings(s.season, s.profile, s.formulas.CurrentFormula.Weights);
}

}  // namespace zb
