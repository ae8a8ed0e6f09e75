#pragma once
// The team page (view 1): one main-list team's name, city and stadium, its
// figures (power, margins at home and away, average total, record against
// the spread, rating percentage index), the standings of its division with
// a link to each team's page, its game log over the selection and the
// games it has still to play.

#include <cstdint>

namespace zb {

struct Session;

// p: the team's position in Class1Teams; a position outside the list
// draws nothing.
void MD_ViewTeam(Session& s, int16_t p);

}  // namespace zb
