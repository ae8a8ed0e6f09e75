/*
 * Small lookups that turn team numbers and game records into the values the views print or
 * compare. They change nothing and keep no state. A game stores its two sides as visitor and home,
 * and the last three functions turn that into a team and its opponent.
 */
#include "views/team_facts.h"

#include "season/fn_text.h"

namespace zb {

const TeamData& dataOf(const SeasonDb& db, int16_t team) { return db.FMD_Data.at(static_cast<size_t>(team)); }

const GameRecord& gameOf(const SeasonDb& db, const TeamData& d, int16_t g) {
    return db.GameTable.at(static_cast<size_t>(d.GameList.at(static_cast<size_t>(g))));
}

std::string fullName(const SeasonDb& db, int16_t team) {
    const TeamRecord& t = db.TeamTable.at(static_cast<size_t>(team));
    return t.Place + " " + t.Nickname;
}

std::string recordText(const TeamData& d, int group) {
    return FN_RecordText(d.Record[group + rec::Won], d.Record[group + rec::Lost], d.Record[group + rec::Tied]);
}

float standingsKey(const TeamData& d) {
    if (d.GameCount == 0) return 1.0f;
    // A tie is half a win: 10 won and 1 tied in 16 games give -10.5 / 16 = -0.656.
    const float won = d.Record[rec::Overall + rec::Won], tied = d.Record[rec::Overall + rec::Tied];
    return -(won + 0.5f * tied) / static_cast<float>(d.GameCount);
}

int16_t statusIn(const SeasonDb& db, int16_t team, int year) {
    // An invalid team number gives status 0, so tests for 1 or 2 fail without touching the table.
    return db.validTeam(team) ? db.TeamTable[static_cast<size_t>(team)].Status(year) : 0;
}

int16_t conferenceIn(const SeasonDb& db, int16_t team, int year) {
    if (!db.validTeam(team)) return 0;
    return static_cast<int16_t>(db.TeamTable[static_cast<size_t>(team)].ConfDivCode(year) / 100);
}

// The team must be one of the two sides; any other number is treated as the home team.
int16_t opponentOf(const GameRecord& g, int16_t team) { return g.Visitor == team ? g.Home : g.Visitor; }

int16_t pointsOf(const GameRecord& g, int16_t team) {
    return g.Visitor == team ? g.VisitorStats[1] : g.HomeStats[1];
}

int16_t opponentPointsOf(const GameRecord& g, int16_t team) {
    return g.Visitor == team ? g.HomeStats[1] : g.VisitorStats[1];
}

}  // namespace zb
