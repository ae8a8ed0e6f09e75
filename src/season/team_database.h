#pragma once
// Building the team database (FMD_Data, the ranks, LeagueAvgTotal) for
// Current_Date and the database method FMD_Data_Def: in full, or by
// stepping from the last build when only the date moved. Everything is
// computed in the tables of one SeasonDb; nothing here is global, so a
// worker can build on a copy.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class Ui;
}

namespace zb {

struct EditionProfile;
struct SeasonDb;
struct TallyRules;

// What the build needs to know of the formula, the settings and the window.
struct TeamDbContext {
    bool hasFormula = false;          // the current formula has a name
    int16_t lineSet = 1;              // Default_Lines: the set the spread and over/under counters use
    std::span<const double> weights;  // the current formula's weights, 0..45
    // Where `weights` points when they are a changed copy of the formula's.
    std::shared_ptr<const std::vector<double>> weightCopy;
    platform::Ui* ui = nullptr;       // the status line; none on a worker
    int16_t currentView = -1;         // for the status line's resting text
};

// The line shifter's what-if in the ratings of the college editions, whose
// venue term is the home advantage: the weights become a copy with the
// home advantage 0. The other editions' ratings do not read it.
void zeroHomeAdvantage(TeamDbContext& c, const EditionProfile& p);

// Sizes FMD_Data and FMD_Power for team numbers 1..TeamCount, all zero,
// each game list with room for the team's games in TeamGames.
void FMS_DimensionTeamData(SeasonDb& db);
// Every team's record back to zero (the re-creation of FMD_Data), as a
// build from nothing starts; counted in FullBuilds.
void clearTeamData(SeasonDb& db);

// Brings the team database up to date, fully or incrementally; returns at
// once when nothing changed since the last build.
void FMS_AdjustDatabase(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx);

// How games are counted for this edition, formula and line set: the line
// set, the stats summed, and outside pro football the blowout limiter
// W(BlowoutParam) on the margin sums and one game per date in a window.
TallyRules tallyRules(const EditionProfile& p, const TeamDbContext& ctx);

// The season and from-a-date totals over (RangeStartDate, Current_Date).
// `fullBuild` forces a full one even where AllowIncremental would step.
void FMS_UpdateTotals(SeasonDb& db, const TallyRules& r, bool fullBuild);
// RangeStartDate = the first date of the season of Current_Date; on a
// season's first date, of the season before.
void FMS_SeasonStartOfDate(SeasonDb& db);
// MOV, Home_MOV and Away_MOV of every team over the played games of the range.
void FMS_AddMargins(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to);
void FMS_AddGamesToTotals(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to);
// Takes the latest games of the selection out again, margins included.
void FMS_RemoveGamesFromTotals(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to);
// Derived stats 21..32 of every main-list team, in thousandths.
void FMS_ComputeTeamAverages(SeasonDb& db);

}  // namespace zb
