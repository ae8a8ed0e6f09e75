#pragma once
// A team of the second list (view 17): every game it played or will play
// against a main-list opponent, across all loaded seasons, latest first,
// with its record in those games.

#include <cstdint>

namespace zb {

struct Session;

// p: the team's position in Class2Teams.
void MD_NonDivision1ATeam(Session& s, int16_t p);

}  // namespace zb
