/*
 * Spares a run over several formulas the team database builds that would repeat the last one.
 * SharedRebuilds::applyDataMethod first writes the current formula's method into the season
 * database, then takes the key of all build inputs and calls rebuild only when it differs from the
 * key kept in last_. That key is read after a build, so it includes what the build left in
 * FMD_Data_Def. A request can be saved and put back around such a run without building anything.
 */
#include "session/build_key.h"

#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

bool TeamDbBuildKey::operator==(const TeamDbBuildKey& o) const {
    for (int i = 0; i < DatabaseMethod::Count; ++i)
        if (def[i] != o.def[i]) return false;
    return date == o.date && rangeStart == o.rangeStart && lineSet == o.lineSet && lineShift == o.lineShift &&
           totalShift == o.totalShift && hasFormula == o.hasFormula && weights == o.weights;
}

TeamDbBuildKey teamDbBuildKey(const Session& s) {
    const SeasonDb& db = s.season;
    TeamDbBuildKey k;
    k.date = db.Current_Date;
    k.def = db.FMD_Data_Def;
    k.rangeStart = db.RangeStartDate;
    k.lineSet = s.settings.Default_Lines;
    k.lineShift = db.LineShifter.LineShift;
    k.totalShift = db.LineShifter.TotalShift;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    // Only whether there is a name counts, so two formulas that differ in name alone share a key.
    k.hasFormula = !f.Name.empty();
    // Pro football ranks the stats whatever the weights; the other editions
    // rate their teams with the formula's parameters, and the college ones
    // limit blowouts by one of them.
    const EditionProfile& p = s.profile;
    // When neither branch applies the weights stay empty, and formulas that differ only in their
    // parameters compare equal.
    if (!p.ranksStats() && p.rateTeams)
        k.weights.assign(f.Weights.begin(), f.Weights.end());
    else if (p.BlowoutParam > 0)
        k.weights = {f.Weights[static_cast<size_t>(p.BlowoutParam)]};
    return k;
}

void FMS_SetDataMethod(Session& s) {
    SeasonDb& db = s.season;
    const FormulaRecord& f = s.formulas.CurrentFormula;
    DatabaseMethod& def = db.FMD_Data_Def;
    // The formula's method numbers are not the request numbers: 1, 2, 3 and 4 become 2, 3, 1 and
    // 4. DataValue is a count of games for 2 and 4 but a date for 3. ForceRebuild is left alone,
    // as the caller decides about building.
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
        default:
            break;
    }
}

DatabaseRequest databaseRequest(const Session& s) {
    const SeasonDb& db = s.season;
    return {db.FMD_Data_Def.Request_Method, db.FMD_Data_Def.Number_Of_Games, db.RangeStartDate, db.FMD_Database};
}

void restoreDatabaseRequest(Session& s, const DatabaseRequest& r) {
    SeasonDb& db = s.season;
    db.FMD_Data_Def.Request_Method = r.Request_Method;
    db.FMD_Data_Def.Number_Of_Games = r.Number_Of_Games;
    db.RangeStartDate = r.RangeStartDate;
    db.FMD_Database = r.caption;
}

void SharedRebuilds::applyDataMethod(Session& s, int16_t view) {
    FMS_SetDataMethod(s);
    // The key must be taken after FMS_SetDataMethod, since that changes its inputs. With no key
    // kept, as on the first call or after forget, the build runs.
    if (shareEqual_ && last_ && *last_ == teamDbBuildKey(s)) return;
    rebuild(s, view);
}

void SharedRebuilds::rebuild(Session& s, int16_t view) {
    // Cleared before the build, so that if the build throws, no old key is left to match and the
    // next call builds again.
    last_.reset();
    s.season.ForceRebuild = -1;
    FMS_AdjustDatabase(s, view);
    ++count_;
    last_ = teamDbBuildKey(s);
}

}  // namespace zb
