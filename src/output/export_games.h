#pragma once
// The export of the games (PI_ExportGames): every loaded game or the games
// of a range of dates, with lines, totals, scores and (pro football) the
// box-score statistics.

#include <cstdint>

#include "output/variant_table.h"

namespace zb {

struct Session;

// The games first..last of GameTable, one row each after the heading row,
// the games of each date in rotation order of the active line set.
VariantTable gamesTable(Session& s, int32_t first, int32_t last);

void PI_ExportGames(Session& s);

}  // namespace zb
