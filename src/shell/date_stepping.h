#pragma once
// The toolbar's steps: the current date one game date back or forward, and
// the subject of the shown view (team, game, statistic) back or forward.
// Each step rebuilds what depends on it and redraws the view; a step asked
// for while one runs is ignored.

#include <cstdint>

namespace zb {

struct Session;

void UT_PreviousDate(Session& s);
void UT_NextDate(Session& s);
// direction < 0 steps back, any other value forward.
void UT_StepItem(Session& s, int16_t direction);

}  // namespace zb
