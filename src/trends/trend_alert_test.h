#pragma once
// Whether a stored trend applies to one side of an upcoming game: the
// team, the game's situation and point range from that team's side, and
// every condition of the trend's question, the after conditions checked
// on the team's own earlier games of the same season.

#include <cstdint>

#include "trends/trend_engine.h"

namespace zb {

// How the team's earlier games are found: its own game list, or a walk
// back over the whole game table (the same games, slower).
enum class EarlierGames { TeamList, TableWalk };

// side 0 the home team, any other value the visitor. The inputs give the
// database, line set, vocabulary and good/bad settings.
bool TMS_TrendAppliesToGame(const TrendEngineInputs& in, const TrendRecord& trend, int32_t gameIndex, int16_t side,
                            EarlierGames walk = EarlierGames::TeamList);
// The same with the trend's question already unpacked.
bool trendAppliesToGame(const TrendEngineInputs& in, const TrendRecord& trend, const TrendQuery& q, int32_t gameIndex,
                        int16_t side, EarlierGames walk = EarlierGames::TeamList);

}  // namespace zb
