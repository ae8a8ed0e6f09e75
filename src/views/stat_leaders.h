#pragma once
// Two pages of the pro football edition over the box-score statistics of
// the team database in force: the yardage rankings (view 41: offensive and
// defensive yards per game and their difference side by side) and the
// statistic leaders (view 39: the two best and two worst teams of every
// statistic on offense and on defense).

namespace zb {

struct Session;

void MD_YardageRankings(Session& s);  // view 41
void MD_StatLeaders(Session& s);      // view 39

}  // namespace zb
