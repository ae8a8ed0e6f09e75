#include "session/shared_rebuilds.h"

#include <utility>

#include "season/edition_profile.h"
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
    k.hasFormula = !f.Name.empty();
    // Pro football ranks the stats whatever the weights; the other editions
    // rate their teams with the formula's parameters, and the college ones
    // limit blowouts by one of them.
    const EditionProfile& p = s.profile;
    if (!p.ranksStats() && p.rateTeams)
        k.weights.assign(f.Weights.begin(), f.Weights.end());
    else if (p.BlowoutParam > 0)
        k.weights = {f.Weights[static_cast<size_t>(p.BlowoutParam)]};
    return k;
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

void TeamDbTables::swapWith(SeasonDb& db) {
    std::swap(data, db.FMD_Data);
    std::swap(power, db.FMD_Power);
    std::swap(def, db.FMD_Data_Def);
    std::swap(rangeStart, db.RangeStartDate);
    std::swap(leagueAverage, db.LeagueAvgTotal);
    std::swap(forceRebuild, db.ForceRebuild);
    std::swap(allowIncremental, db.AllowIncremental);
    std::swap(withoutGames, db.TeamsWithoutGames);
    std::swap(buildLineSet, db.BuildLineSet);
    std::swap(buildMarginLimit, db.BuildMarginLimit);
    std::swap(rankWork, db.rankWork);
}

SharedRebuilds::Setting SharedRebuilds::settingOf(const TeamDbBuildKey& k) {
    Setting s;
    s.method = k.def.Request_Method;
    s.games = k.def.Request_Method == 3 || k.def.Request_Method == 4 ? k.def.Number_Of_Games : 0;
    s.rangeStart = k.def.Request_Method == 1 ? k.rangeStart : int16_t{0};
    s.lineSet = k.lineSet;
    s.lineShift = k.lineShift;
    s.totalShift = k.totalShift;
    s.weights = k.weights;
    return s;
}

void SharedRebuilds::applyDataMethod(Session& s) {
    SeasonDb& db = s.season;
    const int16_t force = db.ForceRebuild;
    setDataMethod(db, s.formulas.CurrentFormula);
    if (!share_) return build(s, true);
    db.ForceRebuild = force;  // whether to build is decided here
    const Setting setting = settingOf(teamDbBuildKey(s));
    if (liveSetting_ && *liveSetting_ != setting) {
        // Park the tables of the setting in force and take up this
        // setting's own, under the method it asks for.
        const DatabaseRequest asked = databaseRequest(s);
        live_.swapWith(db);
        std::swap(parked_[*liveSetting_], live_);
        if (auto it = parked_.find(setting); it != parked_.end()) {
            std::swap(live_, it->second);
            parked_.erase(it);
        } else {
            live_ = TeamDbTables{};
        }
        live_.swapWith(db);
        restoreDatabaseRequest(s, asked);
        liveSetting_ = setting;
    }
    if (live_.built && *live_.built == teamDbBuildKey(s)) return;
    // Only tables this run built can step, and not those built with the
    // team lists of another season.
    build(s, !live_.built || live_.listsYear != db.Current_Year);
}

void SharedRebuilds::rebuild(Session& s) {
    parked_.clear();
    build(s, true);
}

void SharedRebuilds::build(Session& s, bool full) {
    SeasonDb& db = s.season;
    live_.built.reset();
    if (full) {
        db.ForceRebuild = -1;
        db.AllowIncremental = 0;
    } else {
        // From the last build of this setting: a step where the dates allow.
        db.ForceRebuild = 0;
    }
    // A window that cannot be built is the caller's to report.
    FMS_AdjustDatabase(db, s.profile, teamDbContext(s));
    ++count_;
    live_.built = teamDbBuildKey(s);
    live_.listsYear = db.TeamListsYear;
    liveSetting_ = settingOf(*live_.built);
}

}  // namespace zb
