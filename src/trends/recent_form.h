#pragma once
// A team's form before a game: its straight-up win fraction over its last
// N played games, earlier seasons included. It decides which teams count
// as good and bad. The values of every team and game are cached in
// TeamGames in one pass, before any engine reads them; engines only read,
// so several can run at once.

#include <cstdint>

namespace zb {

struct SeasonDb;

// The win fraction of `team` over its last `games` played games before
// the game at GameTable index `gameIndex` (ties count as games); -1 when
// it played fewer, when the game is not the team's, or when `games` is
// below 1. Reads the cache when it holds `games`, else works it out.
float TMS_TeamRecentPct(const SeasonDb& db, int16_t team, int16_t games, int32_t gameIndex);

// Fills the cache of every team and game for `games`, where it does not
// hold that number already, and each game's opponent value beside it.
void TMS_FillRecentForm(SeasonDb& db, int16_t games);

}  // namespace zb
