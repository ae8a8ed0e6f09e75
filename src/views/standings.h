#pragma once
// The league standings (view 29): the main-list teams of the current
// season by division (kind 0), by conference (1) or as one league table
// (2), each group ordered by winning fraction, with their records, points
// and power; every team name links to its team page.

#include <cstdint>

namespace zb {

struct Session;

void MD_Standings(Session& s, int16_t kind);

}  // namespace zb
