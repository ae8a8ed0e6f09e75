#pragma once
// How the detail windows are reached: the row detail's window entries
// point at the registered windows (frmDetailed2 in pro football,
// frmDetailed in the rating editions, frmStatView and frmPower), the
// detailed prediction predicts its pairing first in pro football, and the
// "DETAILED_PREDICTION" link of the prediction pages opens its game.

namespace zb {

struct Session;

inline constexpr char kDetailedPredictionLink[] = "DETAILED_PREDICTION";

// Call once the windows are registered; an entry whose window is not
// there stays empty and its rows open nothing.
void registerDetailOpeners(Session& s);

}  // namespace zb
