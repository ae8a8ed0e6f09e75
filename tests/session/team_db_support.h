/*
 * Lets a test compare a team database that was updated step by step with one built afresh. A test
 * sets the method, moves the date so that FMS_AdjustDatabase updates the session's database, then
 * passes that season to fullRebuildOf and both results to sameTeamDatabase. The reference build
 * and the comparison work on copies, so checking does not change the session's database.
 */
#pragma once
// Helpers of the team database tests: moving the date, choosing a method,
// and comparing two team databases field by field.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fixtures/load_fixture.h"
#include "season/ranks_power.h"
#include "season/season_load.h"
#include "season/team_database.h"
#include "session/database_build.h"

namespace zb::test {

inline TeamDbContext headlessContext(Session& s) {
    TeamDbContext c = teamDbContext(s);
    // Only this copy of the context loses its user interface; the session is not changed.
    c.ui = nullptr;
    return c;
}

// Moves the current date and brings the team database along, as date
// stepping does.
inline void goTo(Session& s, int16_t date) {
    // The date has to be set first, because the adjust call takes none and must find it in the
    // season.
    FMS_SetCurrentDate(s.season, date);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
}

// Only records the request; the database follows at the next FMS_AdjustDatabase, for instance
// through goTo(). Leaving out games resets it to 0, but a start of 0 keeps the range start set
// earlier.
inline void useMethod(Session& s, int32_t method, int32_t games = 0, int16_t start = 0) {
    s.season.FMD_Data_Def.Request_Method = method;
    s.season.FMD_Data_Def.Number_Of_Games = games;
    if (start) s.season.RangeStartDate = start;
}

inline int16_t dateAt(const SeasonDb& db, int position) {
    return static_cast<int16_t>(db.DateIndex[static_cast<size_t>(position)].Date);
}

// The team database of `db` rebuilt from nothing, every rank computed at
// the build.
inline SeasonDb fullRebuildOf(const SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx) {
    SeasonDb full = db;
    // These go in before the adjust call: a rebuild is demanded, incremental updating is off and
    // the current method is cleared, so that the copied state is not taken as up to date.
    full.ForceRebuild = -1;
    full.AllowIncremental = 0;
    full.FMD_Data_Def.Current_Method = 0;
    FMS_AdjustDatabase(full, p, ctx);
    if (p.ranksStats()) FMS_RankAllStats(full);
    return full;
}

// Every field of every team's record, the league average and the build's
// own state; the first difference is named. The ranks are compared as a
// reader sees them, made current first.
inline ::testing::AssertionResult sameTeamDatabase(SeasonDb a, SeasonDb b) {
    // a and b are copies, so bringing their ranks up to date here leaves the caller's databases as
    // they were.
    makeRanksCurrent(a);
    makeRanksCurrent(b);
    if (a.FMD_Data.size() != b.FMD_Data.size()) return ::testing::AssertionFailure() << "team count differs";
    for (size_t t = 1; t < a.FMD_Data.size(); ++t) {
        const TeamData& x = a.FMD_Data[t];
        const TeamData& y = b.FMD_Data[t];
        std::ostringstream why;
        auto differs = [&](const char* field, auto u, auto v) {
            if (u == v) return false;
            // Unary plus widens small integer types, so a one-byte field prints as a number and
            // not as a character.
            why << "team " << t << " " << field << ": " << +u << " vs " << +v;
            return true;
        };
        bool bad = differs("MOV", x.MOV, y.MOV) || differs("Home_MOV", x.Home_MOV, y.Home_MOV) ||
                   differs("Away_MOV", x.Away_MOV, y.Away_MOV) || differs("GameCount", x.GameCount, y.GameCount) ||
                   differs("HomeCount", x.HomeCount, y.HomeCount) || differs("AwayCount", x.AwayCount, y.AwayCount) ||
                   differs("TooFewGames", x.TooFewGames, y.TooFewGames);
        for (size_t side = 1; side <= 2 && !bad; ++side)
            for (size_t s = 1; s < kTeamStatSlots && !bad; ++s) {
                why.str("");
                bad = differs("StatTotals", x.StatTotals[side][s], y.StatTotals[side][s]) ||
                      differs("StatRanks", x.StatRanks[side][s], y.StatRanks[side][s]);
                if (bad) why << " (side " << side << ", stat " << s << ")";
            }
        for (size_t k = 0; k < kRecordCounters && !bad; ++k) {
            bad = differs("Record", x.Record[k], y.Record[k]);
            if (bad) why << " (counter " << k << ")";
        }
        if (!bad && x.GameList != y.GameList) {
            bad = true;
            why << "team " << t << " GameList";
        }
        if (bad) return ::testing::AssertionFailure() << why.str();
    }
    if (a.FMD_Power.size() != b.FMD_Power.size()) return ::testing::AssertionFailure() << "FMD_Power size differs";
    for (size_t t = 1; t < a.FMD_Power.size(); ++t) {
        const PowerRecord& x = a.FMD_Power[t];
        const PowerRecord& y = b.FMD_Power[t];
        // Both arrays list the fields in the same order, and messages give only the position:
        // fixed field 4 is Home_SOS. A new field must go into both arrays and raise the loop bound
        // of 9.
        const int32_t fixedX[] = {x.Base, x.SOS, x.Rating, x.Home_Base, x.Home_SOS, x.Home_Rating, x.Away_Base, x.Away_SOS, x.Away_Rating};
        const int32_t fixedY[] = {y.Base, y.SOS, y.Rating, y.Home_Base, y.Home_SOS, y.Home_Rating, y.Away_Base, y.Away_SOS, y.Away_Rating};
        const float shownX[] = {x.Power, x.Home_Power, x.Away_Power, x.Opp_Power, x.Opp_Home_Power, x.Opp_Away_Power};
        const float shownY[] = {y.Power, y.Home_Power, y.Away_Power, y.Opp_Power, y.Opp_Home_Power, y.Opp_Away_Power};
        for (size_t i = 0; i < 9; ++i)
            if (fixedX[i] != fixedY[i])
                return ::testing::AssertionFailure() << "team " << t << " FMD_Power fixed field " << i << ": "
                                                     << fixedX[i] << " vs " << fixedY[i];
        // Floats are compared exactly, so even a rounding difference from adding games in another
        // order fails.
        for (size_t i = 0; i < 6; ++i)
            if (shownX[i] != shownY[i])
                return ::testing::AssertionFailure() << "team " << t << " FMD_Power field " << i << ": " << shownX[i]
                                                     << " vs " << shownY[i];
    }
    if (a.LeagueAvgTotal != b.LeagueAvgTotal)
        return ::testing::AssertionFailure() << "LeagueAvgTotal " << a.LeagueAvgTotal << " vs " << b.LeagueAvgTotal;
    if (a.TeamsWithoutGames != b.TeamsWithoutGames) return ::testing::AssertionFailure() << "TeamsWithoutGames";
    // Entries outside 2 to 5 may differ without failing the comparison.
    for (int i = 2; i <= 5; ++i)
        if (a.FMD_Data_Def[i] != b.FMD_Data_Def[i])
            return ::testing::AssertionFailure()
                   << "FMD_Data_Def[" << i << "] " << a.FMD_Data_Def[i] << " vs " << b.FMD_Data_Def[i];
    return ::testing::AssertionSuccess();
}

}  // namespace zb::test
