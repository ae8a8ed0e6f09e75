#pragma once
// The consensus reports of the current date's games: each member of the
// confirmed group predicts every game, its picks are laid side by side in
// the main grid, and the consensus vote decides and grades the group's
// pick. Sides (view 25) against the spread, Totals (view 26) over or under,
// Straight Up (view 28) the winner, also graded against the spread.

namespace zb {

struct Session;

// A list of fewer than two formulas draws nothing; a date without games
// switches to no view.
void MD_ConsensusSides(Session& s);
void MD_ConsensusTotals(Session& s);
void MD_ConsensusStraightUp(Session& s);

}  // namespace zb
