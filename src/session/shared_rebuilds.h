#pragma once
// Team database builds that a run over several formulas and dates shares.
// A build depends only on its inputs: the date, the database method with
// its bookkeeping, the first date of the selection, the line set, the
// shift of the current date's lines and totals and the formula parameters
// the edition's build reads. Formulas that agree on all of these, one
// after another, need one build between them. And each database setting
// keeps its own tables for the run, so that on the next date it steps
// from where it stood instead of counting every game again; a step gives
// the tables a full build would.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "season/database_method.h"
#include "season/team_data.h"

namespace zb {

struct SeasonDb;
struct Session;

struct TeamDbBuildKey {
    int16_t date = 0;
    DatabaseMethod def;
    int16_t rangeStart = 0;
    int16_t lineSet = 0;
    int16_t lineShift = 0, totalShift = 0;
    bool hasFormula = false;
    std::vector<double> weights;  // the formula parameters the edition's build reads

    bool operator==(const TeamDbBuildKey& o) const;
};

TeamDbBuildKey teamDbBuildKey(const Session& s);

// What a database method asks for, as a run keeps it to give formulas
// without a method of their own the one in force when it began.
struct DatabaseRequest {
    int32_t Request_Method = 0;
    int32_t Number_Of_Games = 0;
    int16_t RangeStartDate = 0;
    std::string caption;
};
DatabaseRequest databaseRequest(const Session& s);
// Puts the request back; the bookkeeping of the last build stays as it is.
void restoreDatabaseRequest(Session& s, const DatabaseRequest& r);

// The tables of one team database and what its builds keep about them.
struct TeamDbTables {
    std::vector<TeamData> data;
    std::vector<PowerRecord> power;
    DatabaseMethod def;
    int16_t rangeStart = 0;
    float leagueAverage = 0;
    int16_t forceRebuild = 0, allowIncremental = 0, withoutGames = 0, buildLineSet = 0;
    double buildMarginLimit = 0;
    RankWork rankWork;
    int16_t listsYear = 0;  // the team lists they were built with
    std::optional<TeamDbBuildKey> built;

    // Exchanges these with the season database's own.
    void swapWith(SeasonDb& db);
};

// The rebuilds of one run. Each applyDataMethod stands for the forced
// rebuild of FMS_ApplyDataMethod. A build that fails (a rolling or
// balanced average that cannot be built among them) raises its error and
// shows nothing.
class SharedRebuilds {
public:
    // With `share` false every call rebuilds in full (the plain form, kept
    // as the reference the shared one is measured against).
    explicit SharedRebuilds(bool share = true) : share_(share) {}

    void applyDataMethod(Session& s);
    // A full build under FMD_Data_Def as it stands; the tables of the
    // other settings are dropped.
    void rebuild(Session& s);
    // The builds done so far.
    int32_t count() const { return count_; }

private:
    // The setting a build is for: its key without date and bookkeeping.
    struct Setting {
        int32_t method = 0, games = 0;
        int16_t rangeStart = 0, lineSet = 0, lineShift = 0, totalShift = 0;
        std::vector<double> weights;
        auto operator<=>(const Setting&) const = default;
    };
    static Setting settingOf(const TeamDbBuildKey& k);
    void build(Session& s, bool full);

    bool share_;
    TeamDbTables live_;  // what the season database holds: its key and lists year
    std::optional<Setting> liveSetting_;
    std::map<Setting, TeamDbTables> parked_;
    int32_t count_ = 0;
};

}  // namespace zb
