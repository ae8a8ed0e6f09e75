/*
 * Hands each grid action to the function installed for it in gridActions, if there is one.
 */
#include "output/grid_events.h"

#include "session/session.h"

namespace zb {

void PI_ToggleTrendRow(Session& s) {
    if (s.shell.AnalysisBusy) return;
    // run is a copy, so the handler may replace its own entry.
    if (auto run = s.output.gridActions.toggleTrendRow) run(s);
}

void PI_OpenRowDetail(Session& s) {
    if (s.shell.AnalysisBusy) return;
    if (auto run = s.output.gridActions.openRowDetail) run(s);
}

void PI_SortByColumn(Session& s, int16_t column) {
    if (s.shell.AnalysisBusy) return;
    if (auto run = s.output.gridActions.sortByColumn) run(s, column);
}

}  // namespace zb
