/*
 * Builds one entry for each team of the current main list in two passes over its games. The first
 * pass gives the team its own weighted sums and winning fraction; the second adds up those stored
 * sums for its opponents and their opponents, so it can only start once the first is through with
 * the whole list. The finished table goes into s.views.RPITable, and the drawing ranks and prints
 * from there. Lists and rows count from 1 and leave index 0 unused.
 */
#include "views/rpi.h"

#include <vector>

#include "season/fn_text.h"
#include "session/session.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

// Weighted wins, weighted losses and ties.
struct Sums {
    float won = 0, lost = 0, tied = 0;

    void add(const Sums& more) {
        won += more.won;
        lost += more.lost;
        tied += more.tied;
    }
    // The fraction of wins, after sums below 0 are taken as 0.
    float fraction() {
        // Taking games out in tally can leave a float sum a hair below 0 where exact arithmetic
        // gives 0. The clamp changes the members themselves.
        for (float* v : {&won, &lost, &tied})
            if (*v < 0) *v = 0;
        const float all = won + lost + tied;
        // Ties enlarge the total but add nothing to the wins: 1.4 won, 0.6 lost and 1 tied give
        // 1.4 / 3.0 = 0.467. Without games the result is 0, not 0 / 0.
        return all == 0 ? 0.0f : won / all;
    }
};

float winWeight(const GameRecord& g, bool home) {
    if (g.NeutralFlag != 0) return 1.0f;
    return home ? 0.6f : 1.4f;
}
// Mirrors winWeight, so both sides of a game carry the same weight: a home win is 0.6 for the
// winner and 0.6 for the visitor that lost.
float lossWeight(const GameRecord& g, bool home) {
    if (g.NeutralFlag != 0) return 1.0f;
    return home ? 1.4f : 0.6f;
}

struct Rpi {
    const SeasonDb& db;
    // Per team number; only the teams of the current main list have one.
    std::vector<Sums> records;

    // Team numbers index the sums directly, hence the extra slot; teams off the main list keep
    // zero sums.
    explicit Rpi(const SeasonDb& db) : db(db), records(static_cast<size_t>(db.TeamCount) + 1) {}

    bool hasRecord(int16_t team) const {
        // A negative number becomes a huge size_t and fails the bound check.
        return static_cast<size_t>(team) < db.Class1Position.size() && db.Class1Position[static_cast<size_t>(team)] != 0;
    }
    // A game enters a team's record when both scores are in and the
    // opponent was on the main list in the game's season.
    bool counts(const GameRecord& g, int16_t team) const {
        return g.played() && statusIn(db, opponentOf(g, team), g.SeasonYear) == 1;
    }
    // Adds (sign 1) or takes out (-1) a game as the team saw it.
    static void tally(Sums& sums, const GameRecord& g, int16_t team, float sign) {
        const bool home = g.Home == team;
        const int own = pointsOf(g, team), other = opponentPointsOf(g, team);
        if (own > other)
            sums.won += sign * winWeight(g, home);
        else if (own < other)
            sums.lost += sign * lossWeight(g, home);
        else
            sums.tied += sign;
    }
    // The record of the team that met `from` in game g, without that game.
    // The game is taken out only of a record that holds it.
    void addOpponent(Sums& sums, const GameRecord& g, int16_t from) const {
        const int16_t other = opponentOf(g, from);
        if (statusIn(db, other, g.SeasonYear) != 1) return;
        sums.add(records[static_cast<size_t>(other)]);
        // Example: an opponent with 1.4 won and 1.2 lost, 0.6 of it from this game, brings in 1.4
        // and 0.6. If it has left the main list its stored sums are zero, and a subtraction would
        // push them below 0.
        if (hasRecord(other) && counts(g, other)) tally(sums, g, other, -1);
    }

    void ownRecords(std::vector<RpiEntry>& table) {
        for (int32_t k = 1; k <= db.FMD_Class1_Count; ++k) {
            const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
            const TeamData& d = dataOf(db, t);
            Sums sums;
            for (int16_t i = 1; i <= d.GameCount; ++i) {
                const GameRecord& g = gameOf(db, d, i);
                if (counts(g, t)) tally(sums, g, t, 1);
            }
            table[static_cast<size_t>(k)].WP = sums.fraction();
            records[static_cast<size_t>(t)] = sums;
        }
    }

    void opponents(std::vector<RpiEntry>& table) const {
        for (int32_t k = 1; k <= db.FMD_Class1_Count; ++k) {
            const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
            const TeamData& d = dataOf(db, t);
            Sums opp, oppOpp;
            for (int16_t i = 1; i <= d.GameCount; ++i) {
                const GameRecord& g = gameOf(db, d, i);
                addOpponent(opp, g, t);
                const int16_t a = opponentOf(g, t);
                if (!db.validTeam(a)) continue;
                const TeamData& ad = dataOf(db, a);
                // Games of the opponent against t are not skipped, so t's own record also enters
                // here, less the game in question.
                for (int16_t j = 1; j <= ad.GameCount; ++j) addOpponent(oppOpp, gameOf(db, ad, j), a);
            }
            RpiEntry& e = table[static_cast<size_t>(k)];
            e.OWP = opp.fraction();
            e.OOWP = oppOpp.fraction();
            e.Team = t;
            // With WP 0.8, OWP 0.5 and OOWP 0.6 the index is 0.2 + 0.25 + 0.15 = 0.6, and the
            // schedule strength below is 0.333 + 0.2 = 0.533.
            e.RPI = 0.25f * e.WP + 0.5f * e.OWP + 0.25f * e.OOWP;
            e.SOS = (2.0f / 3.0f) * e.OWP + (1.0f / 3.0f) * e.OOWP;
        }
    }
};

void drawRpi(Session& s) {
    const RankedColumn columns[] = {kRankColumn,
                                    kTeamColumn,
                                    {"Rating Percentage Index (RPI)", 33, 12, 2},
                                    {"Winning Pct", 33, 12, 2},
                                    {"Opp. Winning Pct", 33, 12, 2},
                                    {"Opp.-Opp. Winning Pct", 33, 12, 2},
                                    {"Strength of Schedule", 33, 14, 2}};
    RankedTable table(s, "Rating Percentage Index", columns);
    const std::vector<RpiEntry>& rpi = s.views.RPITable;
    const int32_t n = s.season.FMD_Class1_Count;
    const std::vector<int32_t> order =
        table.rankRows(n, [&](int32_t k) { return rpi[static_cast<size_t>(k)].RPI; }, RankOrder::HighToLow);
    auto fraction = [](float v) { return formatNumber(v, "#0.000"); };
    for (int16_t r = 1; r <= n; ++r) {
        const RpiEntry& e = rpi[static_cast<size_t>(order[static_cast<size_t>(r)])];
        table.rankAndTeam(r, e.Team);
        table.cell(r, 3, fraction(e.RPI));
        table.cell(r, 4, fraction(e.WP));
        table.cell(r, 5, fraction(e.OWP));
        table.cell(r, 6, fraction(e.OOWP));
        table.cell(r, 7, fraction(e.SOS));
    }
    table.show();
}

}  // namespace

void MD_RPI(Session& s, bool draw) {
    std::vector<RpiEntry> table(static_cast<size_t>(s.season.FMD_Class1_Count) + 1);
    Rpi rpi(s.season);
    rpi.ownRecords(table);
    rpi.opponents(table);
    // Stored before drawing, because drawRpi reads the session's table and not this local one.
    s.views.RPITable = std::move(table);
    if (draw) drawRpi(s);
}

}  // namespace zb
