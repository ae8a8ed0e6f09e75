#pragma once
// The rolling and balanced averages: each main-list team's window of its
// last N played games before Current_Date (balanced: split between away
// and home games), reaching back over every loaded season. Windows keep
// their games in GameList 1..GameCount, oldest first.

#include <cstdint>

namespace zb {

struct SeasonDb;
struct TallyRules;

// Brings every main-list team's window up to Current_Date: one date back
// from the last plain rolling build steps, anything else rebuilds.
void FMS_RollingAverages(SeasonDb& db, const TallyRules& r);
// Adds to the team's window its most recent played games before highDate,
// back to the first game of lowDate, until the window holds N games.
void FMS_RecentGamesAverage(SeasonDb& db, const TallyRules& r, int16_t lowDate, int16_t highDate, int16_t team);
// Takes the played games of the range (from, to) out of the windows that
// hold them.
void FMS_RemoveRollingGames(SeasonDb& db, const TallyRules& r, int16_t from, int16_t to);

}  // namespace zb
