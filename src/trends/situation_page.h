#pragma once
// The Situation Analysis page (view 5): one game of the current date. For
// both teams the averages of the current database in the header, and
// their records against the spread and on the total in the standard
// situations, after their current runs, in postseason games and against
// each other, over the dates at positions from..to, in a 50 x 8 grid.

#include <cstdint>
#include <string>

namespace zb {

struct Session;
class TrendEngine;

void MD_SituationAnalysis(Session& s, int16_t visitor, int16_t home, int32_t game, int16_t from, int16_t to);

// One block of the grid from the engine's last tally: at (row, column) the
// label, then "All Lines" with the ATS and over/under records, and below
// it the game's point range with its two records.
void MD_SituationRow(Session& s, const TrendEngine& e, const std::string& label, int16_t situation, int16_t range,
                     int16_t row, int16_t column);

void registerSituationView(Session& s);

}  // namespace zb
