#pragma once
// Pool Picks (view 22): every game of the week picked straight up with the
// current formula's favourite, ranked by how strongly the formula favours
// it, the strongest worth the most. Outside pro football the week is the
// current date. The current date moves to the week's first game date for
// good, and the date selector shows it.

namespace zb {

struct Session;

// A call made while the page is being built (from the input it lets run)
// does nothing.
void MD_PoolPicks(Session& s);

}  // namespace zb
