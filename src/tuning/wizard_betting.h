#pragma once
// The formula wizard's betting window: the current formula is back-tested
// over the dates of the last sample (or the season to date), its graded
// picks are tallied by their distance from the line in half-point cells,
// and the most profitable run of neighbouring cells becomes the range of
// distances within which the formula picks.

#include <cstdint>

#include "tuning/wizard_state.h"

namespace zb {

struct Session;

// The cell of a distance in points: Int(distance x 2), 30 for 15 and more.
int16_t windowCell(float distance);

// The run of profitable cells (won - 1.1 x lost above 0, pushes aside)
// with the highest rounded profit in column `kind` (1 sides, 2 totals),
// as lower and upper distance; upper 99 when the run reaches the last
// cell. A run from cell 0 never counts, nor a lone cell that closes;
// with no run counting, lower 0 and upper from a run at cell 0.
void IN_FindBettingWindow(const WindowTally& t, int16_t kind, float& lower, float& upper);

// Tallies the current formula over the dates before the current date back
// to WizardSampleStart (count -1: to the first date of the current season)
// into the wizard's tally, then finds the window into LowerLineDiff and
// UpperLineDiff and "Done" and both values into Text1. `count` comes back
// as the number of dates tallied. The current date and team database are
// as before. False when the tally failed part way (reported).
bool MV_GetBettingWindow(Session& s, int16_t& count, int16_t kind);

}  // namespace zb
