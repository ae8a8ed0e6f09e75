/*
 * Works out the share of games a team won outright over its last N played games, for one game on
 * request or for every game at once. The lookup returns a cached value when that slot was filled
 * for the same N, and otherwise walks back through the team's list. The fill uses running win
 * totals, then a pass over the game table copies each side's value to the other. The fill writes
 * into the season's team lists, so it has to finish before anything reads them; the lookup writes
 * nothing.
 */
#include "trends/recent_form.h"

#include <algorithm>

#include "season/season_db.h"

namespace zb {

namespace {

enum class Result { None, Won, Lost, Tied };

// A team that is not the home side is taken for the visitor, so the caller must pass one of the
// team's own games.
Result resultOf(const GameRecord& g, int16_t team) {
    if (!g.played()) return Result::None;
    const int own = g.Home == team ? g.HomeStats[1] : g.VisitorStats[1];
    const int other = g.Home == team ? g.VisitorStats[1] : g.HomeStats[1];
    return own > other ? Result::Won : own < other ? Result::Lost : Result::Tied;
}

float fraction(int32_t wins, int16_t games) {
    return static_cast<float>(static_cast<double>(wins) / games);
}

// Position of the game in the team's list (1..Count), 0 when absent.
int32_t positionOf(const TeamGamesRecord& t, int32_t gameIndex) {
    // Entry 0 of the list is unused, and the binary search relies on the game indexes ascending.
    const auto first = t.GameList.begin() + 1, last = t.GameList.begin() + 1 + t.Count;
    const auto it = std::lower_bound(first, last, gameIndex);
    return it != last && *it == gameIndex ? static_cast<int32_t>(it - t.GameList.begin()) : 0;
}

}  // namespace

float TMS_TeamRecentPct(const SeasonDb& db, int16_t team, int16_t games, int32_t gameIndex) {
    if (games < 1 || !db.validTeam(team) || static_cast<size_t>(team) >= db.TeamGames.size()) return -1;
    const TeamGamesRecord& t = db.TeamGames[static_cast<size_t>(team)];
    if (t.Count < games) return -1;
    const int32_t p = positionOf(t, gameIndex);
    if (p == 0) return -1;
    // The tag holds the N a value was worked out for; under another N the cached value is ignored.
    if (t.RecentPctSet[static_cast<size_t>(p)] == games) return t.RecentPct[static_cast<size_t>(p)];
    int32_t counted = 0, wins = 0;
    // Starting at p - 1 keeps the game itself out of its own form, and an unplayed game is passed
    // over without using up one of the N.
    for (int32_t k = p - 1; k >= 1 && counted < games; --k) {
        const Result r = resultOf(db.GameTable[static_cast<size_t>(t.GameList[static_cast<size_t>(k)])], team);
        if (r == Result::None) continue;
        ++counted;
        wins += r == Result::Won;
    }
    return counted < games ? -1.0f : fraction(wins, games);
}

void TMS_FillRecentForm(SeasonDb& db, int16_t games) {
    if (games < 1) return;
    bool filled = false;
    for (int16_t team = 1; team <= db.TeamCount && static_cast<size_t>(team) < db.TeamGames.size(); ++team) {
        TeamGamesRecord& t = db.TeamGames[static_cast<size_t>(team)];
        // Slot 1 answers for the whole team, because the loop below tags every slot with the same
        // N.
        if (t.Count < 1 || t.RecentPctSet[1] == games) continue;
        filled = true;
        // wonBefore[m]: wins among the team's first m played games.
        std::vector<int32_t> wonBefore{0};
        for (int32_t p = 1; p <= t.Count; ++p) {
            const int32_t played = static_cast<int32_t>(wonBefore.size()) - 1;
            // With wonBefore {0, 1, 1, 2, 3} and N = 3, four games are played, so the value is (3
            // - 1) / 3, about 0.667.
            t.RecentPct[static_cast<size_t>(p)] =
                played < games
                    ? -1.0f
                    : fraction(wonBefore[static_cast<size_t>(played)] - wonBefore[static_cast<size_t>(played - games)],
                               games);
            t.RecentPctSet[static_cast<size_t>(p)] = games;
            const Result r = resultOf(db.GameTable[static_cast<size_t>(t.GameList[static_cast<size_t>(p)])], team);
            // Added only after the slot is stored, so a game's result counts from the next game
            // on.
            if (r != Result::None) wonBefore.push_back(wonBefore.back() + (r == Result::Won));
        }
    }
    if (!filled) return;
    // The lists hold each team's games in table order, so counting a
    // team's games along the table gives the game's place in its list.
    std::vector<int32_t> position(db.TeamGames.size(), 0);
    // Every team starts again at -1, even one not refilled above, since either side of a game may
    // have changed.
    for (TeamGamesRecord& t : db.TeamGames) t.OpponentRecentPct.assign(t.RecentPct.size(), -1.0f);
    for (int32_t j = 1; j <= db.GameTableCount; ++j) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(j)];
        if (g.Visitor <= 0 || g.Home <= 0 || !db.validTeam(g.Visitor) || !db.validTeam(g.Home)) continue;
        TeamGamesRecord& v = db.TeamGames[static_cast<size_t>(g.Visitor)];
        TeamGamesRecord& h = db.TeamGames[static_cast<size_t>(g.Home)];
        const int32_t pv = ++position[static_cast<size_t>(g.Visitor)], ph = ++position[static_cast<size_t>(g.Home)];
        if (pv > v.Count || ph > h.Count || v.GameList[static_cast<size_t>(pv)] != j ||
            h.GameList[static_cast<size_t>(ph)] != j)
            continue;
        v.OpponentRecentPct[static_cast<size_t>(pv)] = h.RecentPct[static_cast<size_t>(ph)];
        h.OpponentRecentPct[static_cast<size_t>(ph)] = v.RecentPct[static_cast<size_t>(pv)];
    }
}

}  // namespace zb
