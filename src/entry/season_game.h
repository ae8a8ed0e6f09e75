#pragma once
// Finding a game of the game table among the games of a season as its
// files were just read into the season columns.

#include <cstdint>

namespace zb {

struct SeasonColumns;

// The first position 1..count whose date, visitor and home are the given
// ones; 0 when the columns hold no such game.
int32_t findSeasonGame(const SeasonColumns& c, int32_t count, int16_t date, int16_t visitor, int16_t home);

}  // namespace zb
