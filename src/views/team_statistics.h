#pragma once
// The box-score statistics of the team database in force, in the main
// grid: every category of one team with its league ranks (view 19), and
// one category for every main-list team in rank order with the league's
// average (view 20). Pro football keeps these statistics.

#include <cstdint>

namespace zb {

struct Session;

// p: the team's position in Class1Teams.
void MD_StatsByTeam(Session& s, int16_t p);
// stat: 1..32; the side is OffDefChoice (1 offense, 2 defense).
void MD_StatsByCategory(Session& s, int16_t stat);

}  // namespace zb
