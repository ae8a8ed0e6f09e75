/*
 * Routes the main grid's selected row to a detail window chosen by the current view, through a
 * callback installed in the session's grid actions.
 */
#include "editions/rating_row_detail.h"

#include "output/row_detail.h"
#include "session/session.h"

namespace zb {

void college::PI_OpenRowDetail(Session& s) {
    const int32_t r = selectedGridRow(s);
    // Row 0 stands for no selection and opens nothing.
    if (r == 0) return;
    switch (s.shell.CurrentView) {
        // The flag must match the view, true for sides and false for totals.
        case view::PredictSides: openGameDetail(s, predictionRowGame(s, r, true), false); break;
        case view::PredictTotals: openGameDetail(s, predictionRowGame(s, r, false), false); break;
        case view::TeamHistory: openTrendHistory(s, r); break;
        case view::StatsByTeam: openStatChart(s, r, true); break;
        case view::StatsByCategory: openStatChart(s, r, false); break;
        case view::PowerRatingCharts: openPowerGraph(s, r); break;
        default: break;
    }
}

void registerEditionRowDetail(Session& s) {
    if (s.profile.edition != Edition::PF) s.output.gridActions.openRowDetail = college::PI_OpenRowDetail;
}

}  // namespace zb
