#include "season/rolling_averages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "season/date_index.h"
#include "season/game_tally.h"
#include "season/team_database.h"

namespace zb {

namespace {

struct SideCaps {
    int32_t away, home;
};

SideCaps capsOf(const DatabaseMethod& def) {
    if (!def.Balanced_Flag) return {100, 100};
    const int32_t away = roundEven<int32_t>(def.Number_Of_Games / 2.0);
    return {away, def.Number_Of_Games - away};
}

// Fills the team's window with its played games from index `lowest` up to,
// not including, `before`, newest first, while the window has room. The
// team's own game list is walked, never the whole table. With onePerDate a
// game counted passes over the team's earlier games of its date.
void fillWindow(SeasonDb& db, const TallyRules& r, int16_t team, int32_t lowest, int32_t before) {
    TeamData& d = db.FMD_Data[static_cast<size_t>(team)];
    const int32_t n = db.FMD_Data_Def.Number_Of_Games;
    const SideCaps caps = capsOf(db.FMD_Data_Def);
    const TeamGamesRecord& own = db.TeamGames[static_cast<size_t>(team)];
    if (own.GameList.size() <= static_cast<size_t>(std::max(own.Count, 0))) return;
    const auto begin = own.GameList.begin() + 1;
    auto it = std::lower_bound(begin, begin + own.Count, before);
    const int16_t kept = d.GameCount;
    int32_t previous = 0;
    while (d.GameCount < n && it != begin) {
        const int32_t i = *--it;
        if (i < lowest) break;
        if (i == previous) continue;  // listed twice: the team on both sides of one game
        previous = i;
        const GameRecord& g = db.GameTable[static_cast<size_t>(i)];
        if (!g.played()) continue;
        const bool home = g.Visitor != team;
        if (home ? d.HomeCount >= caps.home : d.AwayCount >= caps.away) continue;
        tallyGame(d, g, home, +1, r, true);
        placeLastGame(d, i);
        if (r.onePerDate)
            while (it != begin && db.GameTable[static_cast<size_t>(*(it - 1))].Date == g.Date) --it;
    }
    // The games found, newest first, go in front of the kept ones.
    const auto first = d.GameList.begin() + 1;
    std::reverse(first + kept, first + d.GameCount);
    std::rotate(first, first + kept, first + d.GameCount);
}

// Where a window shortened by a step back is topped up from: before its
// oldest game kept, which may share a date with an older game the window
// now has room for; with one game per date, before that game's date.
int32_t topUpStart(const SeasonDb& db, const TallyRules& r, const TeamData& d, int32_t before) {
    if (d.GameCount == 0) return before;
    const int32_t oldest = d.GameList[1];
    if (r.onePerDate) return FMS_FirstGameOfDate(db, db.GameTable[static_cast<size_t>(oldest)].Date);
    return std::min(before, oldest);
}

// A balanced window holds the newest games of each side up to its cap, so
// the side that lost its newest game is topped up from before its own
// oldest game kept. 0 when both sides have room: the other side may be
// short of older games or have lost one too, and the window is built anew.
int32_t balancedTopUpStart(const SeasonDb& db, int16_t team, const TeamData& d, int32_t before) {
    const SideCaps caps = capsOf(db.FMD_Data_Def);
    const bool awayRoom = d.AwayCount < caps.away, homeRoom = d.HomeCount < caps.home;
    if (awayRoom && homeRoom) return 0;
    for (int32_t k = 1; k <= d.GameCount; ++k) {
        const int32_t i = d.GameList[static_cast<size_t>(k)];
        if ((db.GameTable[static_cast<size_t>(i)].Visitor == team) == awayRoom) return i;
    }
    return before;
}

// Puts the window in the order a full build gives it: oldest game first.
void sortWindow(TeamData& d) {
    const auto first = d.GameList.begin() + 1;
    std::sort(first, first + d.GameCount);
}

int32_t firstLoadedGame(const SeasonDb& db) {
    return db.SeasonCount > 0 ? FMS_FirstGameOfDate(db, db.SeasonTable[1].FirstDate) : 1;
}

bool steps(const SeasonDb& db, const TallyRules& r) {
    const DatabaseMethod& def = db.FMD_Data_Def;
    const int32_t p = FMS_DateIndexOf(db, db.Current_Date);
    const int32_t q = FMS_DateIndexOf(db, to16(def.Range_To));
    // A balanced window counting one game per date could lose a game of
    // one side to a game of the other on that date: those rebuild.
    const bool sameKind = def.Balanced_Flag ? def.Current_Method == 4 && !r.onePerDate : def.Current_Method == 3;
    return q - p == 1 && def.Current_Number_Of_Games == def.Number_Of_Games && sameKind && def.Number_Of_Games != 1 &&
           !db.ForceRebuild && FMS_DateIndexFind(db, db.Current_Date) != 0 && FMS_DateIndexFind(db, def.Range_To) != 0;
}

}  // namespace

void FMS_RecentGamesAverage(SeasonDb& db, const TallyRules& r, int16_t lowDate, int16_t highDate, int16_t team) {
    fillWindow(db, r, team, FMS_FirstGameOfDate(db, lowDate), FMS_FirstGameOfDate(db, highDate));
}

void FMS_RemoveRollingGames(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to) {
    const GameRange range = gameRangeOf(db, from, to);
    for (int32_t i = range.last; i >= range.first; --i) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(i)];
        if (!g.played()) continue;
        for (const bool home : {false, true}) {
            TeamData& d = db.FMD_Data[static_cast<size_t>(home ? g.Home : g.Visitor)];
            // The newest game of a window is its last entry; a team
            // without this game in its window keeps its totals.
            if (d.GameCount <= 0 || d.GameList[static_cast<size_t>(d.GameCount)] != i) continue;
            d.GameList[static_cast<size_t>(d.GameCount)] = 0;
            tallyGame(d, g, home, -1, r, true);
        }
    }
}

void FMS_RollingAverages(SeasonDb& db, const TallyRules& r) {
    DatabaseMethod& def = db.FMD_Data_Def;
    const int32_t lowest = firstLoadedGame(db);
    const int32_t before = FMS_FirstGameOfDate(db, db.Current_Date);
    bool full = !steps(db, r);
    if (!full) {
        FMS_RemoveRollingGames(db, r, db.Current_Date, to16(def.Range_To));
        std::vector<std::pair<int16_t, int32_t>> topUps;  // team, start
        for (int16_t k = 1; k <= db.FMD_Class1_Count && !full; ++k) {
            const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
            const TeamData& d = db.FMD_Data[static_cast<size_t>(t)];
            if (d.GameCount >= def.Number_Of_Games) continue;
            const int32_t start =
                def.Balanced_Flag ? balancedTopUpStart(db, t, d, before) : topUpStart(db, r, d, before);
            full = start == 0;
            topUps.emplace_back(t, start);
        }
        if (!full)
            for (const auto& [t, start] : topUps) {
                fillWindow(db, r, t, lowest, start);
                if (def.Balanced_Flag) sortWindow(db.FMD_Data[static_cast<size_t>(t)]);
            }
    }
    if (full) {
        clearTeamData(db);
        for (int16_t k = 1; k <= db.FMD_Class1_Count; ++k)
            fillWindow(db, r, db.Class1Teams[static_cast<size_t>(k)], lowest, before);
    }
    def.Current_Method = def.Balanced_Flag ? 4 : 3;
    def.Range_To = db.Current_Date;
    def.Current_Number_Of_Games = def.Number_Of_Games;
}

}  // namespace zb
