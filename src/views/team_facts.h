#pragma once
// What the statistics views read of a team again and again: its record in
// the team database, its counted games, its names, its list and
// conference in a season.

#include <cstdint>
#include <string>

#include "season/season_db.h"

namespace zb {

const TeamData& dataOf(const SeasonDb& db, int16_t team);
// The g-th counted game (1..GameCount) of a team's record.
const GameRecord& gameOf(const SeasonDb& db, const TeamData& d, int16_t g);
// Place, blank, nickname.
std::string fullName(const SeasonDb& db, int16_t team);
// Won, lost and tied of one Record group (rec::Overall, ...).
std::string recordText(const TeamData& d, int group);
// The winning-fraction key of the standings: -(won + tied / 2) / games,
// 1.0 without games, so an ascending sort puts the best first and teams
// without games last.
float standingsKey(const TeamData& d);

// A team's list status (1 main, 2 second) and conference in a season.
int16_t statusIn(const SeasonDb& db, int16_t team, int year);
int16_t conferenceIn(const SeasonDb& db, int16_t team, int year);

// The other team of a game, and the points of a team and of its opponent.
int16_t opponentOf(const GameRecord& g, int16_t team);
int16_t pointsOf(const GameRecord& g, int16_t team);
int16_t opponentPointsOf(const GameRecord& g, int16_t team);

}  // namespace zb
