#pragma once
// The rating percentage index of the main-list teams (view 18): a quarter
// of a team's weighted winning fraction, half its opponents' and a quarter
// its opponents' opponents', over the games of the team database in force.
// Road wins and home losses weigh 1.4, home wins and road losses 0.6, any
// result at a neutral site 1.0.

namespace zb {

struct Session;

// Makes RPITable anew; with `draw` it also shows view 18.
void MD_RPI(Session& s, bool draw);

}  // namespace zb
