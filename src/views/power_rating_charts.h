#pragma once
// View 21, Power Rating Charts: every main-list team's power rating on
// each date of the current season, newest first, one grid row per team in
// list order. The ratings also go into PowerChartData for the power graph.

namespace zb {

struct Session;

void MD_PowerRatingCharts(Session& s);

}  // namespace zb
