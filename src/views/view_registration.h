#pragma once
// The views of the prediction pages and of the statistics, registered with
// the view dispatch once per session; their toolbar commands become
// available with them.

namespace zb {

struct Session;

void registerPredictionViews(Session& s);
void registerStatisticsViews(Session& s);

}  // namespace zb
