/*
 * Keeps each team's game totals in step with the current date, either by counting the whole
 * selection again or by adding or taking out just the games between the last build's end date and
 * the new one. FMS_AdjustDatabase decides whether a build is needed; build then counts the games
 * and either derives the per-unit stats and marks the ranks stale or calls the edition's rating
 * model. The range, method and counting rules stored in the SeasonDb after a build are what the
 * next call compares against, so they must describe exactly what the totals hold.
 */
#include "season/team_database.h"

#include "season/date_index.h"
#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/game_tally.h"
#include "season/outcome.h"
#include "season/ranks_power.h"
#include "season/rolling_averages.h"
#include "season/team_lists.h"

namespace zb {

void TeamData::clear() {
    // Must run while GameCount still holds the old count. Entries above it are already 0, so
    // zeroing 1..GameCount empties the list without changing its size.
    for (int32_t k = 1; k <= GameCount && static_cast<size_t>(k) < GameList.size(); ++k)
        GameList[static_cast<size_t>(k)] = 0;
    MOV = Home_MOV = Away_MOV = 0;
    StatTotals = {};
    StatRanks = {};
    GameCount = HomeCount = AwayCount = 0;
    Record = {};
    TooFewGames = 0;
}

// The last game is the one before the first game of `to`, so games on `to` itself are left out,
// and from == to gives an empty range with last = first - 1.
GameRange gameRangeOf(const SeasonDb& db, int16_t from, int16_t to) {
    return {FMS_FirstGameOfDate(db, from), FMS_FirstGameOfDate(db, to) - 1};
}

void zeroHomeAdvantage(TeamDbContext& c, const EditionProfile& p) {
    if (!p.isCollege() || p.HomeAdvantageParam < 0 || static_cast<size_t>(p.HomeAdvantageParam) >= c.weights.size())
        return;
    auto copy = std::make_shared<std::vector<double>>(c.weights.begin(), c.weights.end());
    (*copy)[static_cast<size_t>(p.HomeAdvantageParam)] = 0;
    // The span points into the heap copy. Moving the shared_ptr afterwards does not move the
    // vector, and weightCopy keeps it alive for as long as this context or a copy of it exists.
    c.weights = *copy;
    c.weightCopy = std::move(copy);
}

void FMS_DimensionTeamData(SeasonDb& db) {
    const size_t teams = static_cast<size_t>(db.TeamCount) + 1;
    db.FMD_Data.assign(teams, TeamData{});
    for (size_t t = 1; t < teams; ++t) {
        const int32_t games = t < db.TeamGames.size() ? db.TeamGames[t].Count : 0;
        db.FMD_Data[t].GameList.assign(static_cast<size_t>(games) + 1, 0);
    }
    db.FMD_Power.assign(teams, PowerRecord{});
    db.rankWork.stale = 0;  // all zero, as no build has ranked anything
}

void clearTeamData(SeasonDb& db) {
    ++db.FullBuilds;
    for (size_t t = 1; t < db.FMD_Data.size(); ++t) db.FMD_Data[t].clear();
}

namespace {

// Expects tallyGame to have lowered GameCount already, so the slot to zero is GameCount + 1. The
// games removed are the tail of the list, so it does not matter that tallyRange walks them
// forwards: each call clears the last entry left.
void popGame(TeamData& d) {
    if (d.GameCount < 0 || static_cast<size_t>(d.GameCount) + 1 >= d.GameList.size())
        throw ZbError(err::SubscriptOutOfRange);
    d.GameList[static_cast<size_t>(d.GameCount) + 1] = 0;
}

// A date the incremental steps can start from or go to: one in the index.
bool indexed(const SeasonDb& db, int32_t date) {
    return FMS_DateIndexFind(db, date) != 0;
}

}  // namespace

namespace {

// Counts (sign +1) or takes out (-1) the played games of the range for both
// teams, margins included: the sums are exact, so taking a game out leaves
// what a pass over the remaining selection would give.
void tallyRange(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to, int sign) {
    const GameRange range = gameRangeOf(db, from, to);
    for (int32_t i = range.first; i <= range.last; ++i) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(i)];
        if (!g.played()) continue;
        for (const bool home : {false, true}) {
            TeamData& d = db.FMD_Data[static_cast<size_t>(home ? g.Home : g.Visitor)];
            tallyGame(d, g, home, sign, r, true);
            if (sign > 0)
                placeLastGame(d, i);
            else
                popGame(d);
        }
    }
}

}  // namespace

TallyRules tallyRules(const EditionProfile& p, const TeamDbContext& ctx) {
    TallyRules r;
    r.lineSet = ctx.lineSet;
    r.statCount = p.TotalStatCount;
    // A BlowoutParam of 0 leaves margins unclipped; a negative one turns into a huge size_t, fails
    // the range check below and does the same.
    const size_t limit = static_cast<size_t>(p.BlowoutParam);
    if (limit > 0 && limit < ctx.weights.size()) {
        r.clipMargins = true;
        r.limit = ctx.weights[limit];
    }
    r.onePerDate = p.edition != Edition::PF;
    return r;
}

void FMS_AddGamesToTotals(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to) {
    tallyRange(db, r, from, to, +1);
}

void FMS_RemoveGamesFromTotals(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to) {
    tallyRange(db, r, from, to, -1);
}

// Recomputes the margins alone and leaves the other totals as they are. The margin is taken from
// the visitor's side: 7 adds 7 to the visitor's MOV and Away_MOV and -7 to the home team's MOV and
// Home_MOV.
void FMS_AddMargins(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to) {
    for (size_t t = 1; t < db.FMD_Data.size(); ++t) {
        TeamData& d = db.FMD_Data[t];
        d.MOV = d.Home_MOV = d.Away_MOV = 0;
    }
    const GameRange range = gameRangeOf(db, from, to);
    for (int32_t i = range.first; i <= range.last; ++i) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(i)];
        if (!g.played()) continue;
        const int margin = clippedMargin(g, r);
        TeamData& v = db.FMD_Data[static_cast<size_t>(g.Visitor)];
        addTo(v.MOV, margin);
        addTo(v.Away_MOV, margin);
        TeamData& h = db.FMD_Data[static_cast<size_t>(g.Home)];
        addTo(h.MOV, -margin);
        addTo(h.Home_MOV, -margin);
    }
}

void FMS_UpdateTotals(SeasonDb& db, const TallyRules& r, bool fullBuild) {
    DatabaseMethod& def = db.FMD_Data_Def;
    // AllowIncremental outweighs ForceRebuild but not fullBuild, so a changed line set or blowout
    // limit gets a recount even while stepping is allowed.
    const bool force = (db.ForceRebuild && !db.AllowIncremental) || fullBuild;
    if (db.RangeStartDate >= db.Current_Date) {
        // An empty selection: nothing of an earlier build may stay behind.
        clearTeamData(db);
        // With Range_From 0 the next call cannot step and counts in full.
        def.Range_From = 0;
        def.Range_To = db.Current_Date;
        def.Current_Method = 0;
        return;
    }
    const bool incremental = def.Range_From != 0 && !force && db.RangeStartDate == def.Range_From &&
                             def.Current_Method == def.Request_Method && indexed(db, def.Range_To) &&
                             indexed(db, db.Current_Date);
    if (!incremental) {
        clearTeamData(db);
        FMS_AddGamesToTotals(db, r, db.RangeStartDate, db.Current_Date);
    } else if (db.Current_Date > def.Range_To) {
        // With Range_To 100 and a new date of 107 this adds the games of dates 100 to 106; going
        // back to 100, the branch below removes the same ones. Equal dates also take that branch,
        // with an empty range.
        FMS_AddGamesToTotals(db, r, to16(def.Range_To), db.Current_Date);
    } else {
        FMS_RemoveGamesFromTotals(db, r, db.Current_Date, to16(def.Range_To));
    }
    def.Range_From = db.RangeStartDate;
    def.Range_To = db.Current_Date;
    def.Current_Method = def.Request_Method;
}

void FMS_SeasonStartOfDate(SeasonDb& db) {
    db.RangeStartDate = 0;
    for (int16_t i = db.SeasonCount; i >= 1; --i)
        if (db.SeasonTable[static_cast<size_t>(i)].FirstDate < db.Current_Date) {
            db.RangeStartDate = db.SeasonTable[static_cast<size_t>(i)].FirstDate;
            return;
        }
    // No season began before the date, so this start is on or after Current_Date, which
    // FMS_UpdateTotals treats as an empty selection.
    if (db.SeasonCount > 0) db.RangeStartDate = db.SeasonTable[1].FirstDate;
}

namespace {

// A derived value: the quotient to the nearest integer, halves to even;
// 0 when the divisor is 0.
int32_t perUnit(double numerator, double divisor) {
    return divisor == 0 ? 0 : roundEven<int32_t>(numerator / divisor);
}

// The product is formed in 64 bits, so it cannot wrap before to32 narrows it.
int32_t times(int64_t value, int64_t factor) {
    return to32(value * factor);
}

// Results are in thousandths; slot 21 is per 100 yards, hence its factor of 100000. For example,
// 240 points on 3600 yards give 24000000 / 3600 = 6667, or 6.667 points per 100 yards. Slot 28 is
// left to the caller, as it comes from the record and not from the totals.
void deriveSide(TeamData& d, size_t side) {
    auto& T = d.StatTotals[side];
    const int32_t G = d.GameCount;
    const int32_t yards = to32(int64_t{T[4]} + T[5]);
    const int32_t plays = to32(int64_t{T[3]} + T[8]);
    // Divided in single precision and widened afterwards; a double division could tip a quotient
    // near a half and change the rounded stat.
    const double minutes = static_cast<double>(static_cast<float>(T[20]) / 60.0f);
    T[21] = perUnit(times(T[1], 100000), yards);
    T[22] = perUnit(times(yards, 1000), G);
    T[23] = perUnit(times(T[4], 1000), T[3]);
    T[24] = perUnit(times(T[5], 1000), T[8]);
    T[25] = perUnit(times(T[13], 1000), T[12]);
    T[26] = perUnit(times(T[7], 1000), T[8]);
    T[27] = perUnit(times(T[19], 1000), T[18]);
    T[29] = perUnit(times(yards, 1000), minutes);
    T[30] = perUnit(times(yards, 1000), plays);
    T[31] = perUnit(times(T[1], 1000), minutes);
    T[32] = perUnit(times(T[1], 1000), plays);
}

}  // namespace

void FMS_ComputeTeamAverages(SeasonDb& db) {
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        TeamData& d = db.FMD_Data[static_cast<size_t>(db.Class1Teams[static_cast<size_t>(k)])];
        deriveSide(d, 1);
        deriveSide(d, 2);
        // A tie counts as half a win: 7 won, 2 lost and 1 tied over 10 games give 7.5 * 1000 / 10
        // = 750.
        const double won = d.Record[rec::Won] + d.Record[rec::Tied] / 2.0;
        d.StatTotals[1][28] = d.StatTotals[2][28] = perUnit(won * 1000, d.GameCount);
    }
}

namespace {

void showStatus(const SeasonDb& db, const TeamDbContext& ctx, const std::string& text) {
    if (ctx.ui) UT_ShowStatus(*ctx.ui, text, ctx.currentView, db.FMD_Database);
}

// Methods 3 and 4 select by number of games back from the date, so their window size is compared
// in place of the start date.
bool nothingMoved(const SeasonDb& db) {
    const DatabaseMethod& def = db.FMD_Data_Def;
    if (def.Request_Method == 3 || def.Request_Method == 4)
        return db.Current_Date == def.Range_To && def.Number_Of_Games == def.Current_Number_Of_Games;
    return db.RangeStartDate == def.Range_From && db.Current_Date == def.Range_To;
}

void flagTeamsWithoutGames(SeasonDb& db) {
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        TeamData& d = db.FMD_Data[static_cast<size_t>(db.Class1Teams[static_cast<size_t>(k)])];
        // Set from this build's count, so a flag of an earlier date cannot
        // outlive the games that came since.
        d.TooFewGames = d.GameCount == 0 ? -1 : 0;
        if (d.TooFewGames) db.TeamsWithoutGames = -1;
    }
}

// Each game counts once for every main-list team in it, with both scores. If two such teams meet
// once and it ends 24 to 17, points is 82 and games is 2, so the average combined score is 41.
void computeLeagueAverage(SeasonDb& db) {
    int32_t points = 0, games = 0;
    for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k) {
        const TeamData& d = db.FMD_Data[static_cast<size_t>(db.Class1Teams[static_cast<size_t>(k)])];
        addTo(points, int64_t{d.StatTotals[1][1]} + d.StatTotals[2][1]);
        addTo(games, d.GameCount);
    }
    db.LeagueAvgTotal = games == 0 ? 0.0f : static_cast<float>(points) / static_cast<float>(games);
}

void build(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx, const TallyRules& r, bool rulesChanged) {
    DatabaseMethod& def = db.FMD_Data_Def;
    if (def.Request_Method == 3 || def.Request_Method == 4) {
        def.Balanced_Flag = def.Request_Method == 4 ? -1 : 0;
        FMS_RollingAverages(db, r);
    } else {
        FMS_UpdateTotals(db, r, rulesChanged);
        flagTeamsWithoutGames(db);
    }
    db.BuildLineSet = r.lineSet;
    db.BuildMarginLimit = r.limit;
    if (p.ranksStats()) {
        FMS_ComputeTeamAverages(db);
        // Ranks are only marked here; makeRanksCurrent has to run before RankFor or RankAgainst is
        // read.
        markRanksStale(db);
    } else if (p.rateTeams) {
        p.rateTeams(db, p, ctx);
    }
}

}  // namespace

void FMS_AdjustDatabase(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx) {
    if (ctx.lineSet < 0 || ctx.lineSet >= kLineSets) throw ZbError(err::SubscriptOutOfRange);
    if (db.FMD_Data.size() != static_cast<size_t>(db.TeamCount) + 1) FMS_DimensionTeamData(db);
    DatabaseMethod& def = db.FMD_Data_Def;
    // Has to be read before the reset below. A team without games in the last build keeps the
    // early return from being taken.
    if (db.TeamsWithoutGames) db.ForceRebuild = -1;
    if (db.Current_Year != db.TeamListsYear) {
        FMS_BuildTeamLists(db, p, db.Current_Year);
        db.ForceRebuild = -1;
        // Withdrawn because FMS_UpdateTotals would otherwise step in spite of ForceRebuild.
        db.AllowIncremental = 0;
    }
    db.TeamsWithoutGames = 0;
    if (!ctx.hasFormula) {
        def.Current_Method = 0;
        return;
    }
    // Must come before nothingMoved, which compares RangeStartDate with the last build's start.
    if (def.Request_Method == 2) FMS_SeasonStartOfDate(db);
    // The spread and over/under counters hold the lines they were counted
    // against, and the margin sums the blowout limit: stepping them with
    // another line set or limit would mix the two.
    const TallyRules rules = tallyRules(p, ctx);
    const bool rulesChanged = db.BuildLineSet != rules.lineSet || db.BuildMarginLimit != rules.limit;
    if (rulesChanged) db.ForceRebuild = -1;
    if (def.Request_Method == def.Current_Method && !db.ForceRebuild && nothingMoved(db)) return;

    showStatus(db, ctx, "Adjusting Database...");
    try {
        build(db, p, ctx, rules, rulesChanged);
    } catch (...) {
        // A build cut short leaves nothing a later step could start from.
        def.Current_Method = 0;
        db.BuildLineSet = 0;
        throw;
    }
    // Reached only after a completed build; when one throws, a pending ForceRebuild stays set for
    // the next call.
    db.ForceRebuild = 0;
    computeLeagueAverage(db);
    showStatus(db, ctx, "");
}

}  // namespace zb
