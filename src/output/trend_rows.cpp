/*
 * Opens or closes the point-range rows beneath a trend row in the main grid. The mark in the row's
 * first cell decides the direction, and the situation is recovered from the number stored as the
 * row's subject. Expanding pulls its texts from the TrendRowSource callbacks; collapsing needs
 * only its count of ranges.
 */
#include "output/trend_rows.h"

#include "output/grid_protocol.h"
#include "session/session.h"

namespace zb {

namespace {

// The last name gets no row: with six names the loop runs k from 4 down to 0. With no names it
// starts at -1 and inserts nothing.
void expand(GridData& g, const TrendRowSource& src, int32_t r, int16_t situation) {
    g.at(r, 1) = "-";
    // Each range goes directly under the trend row, so counting down leaves
    // them in ascending order.
    for (int16_t k = static_cast<int16_t>(src.allLinesIndex() - 1); k >= 0; --k) {
        g.insertRow(r + 1);
        const int32_t row = r + 1;
        g.at(row, 2).clear();
        g.at(row, 3) = src.PointRangeNames[static_cast<size_t>(k)];
        g.at(row, 8) = src.cellRecord(situation, k, 1);
        g.at(row, 9) = src.cellPct(situation, k, 1);
        g.at(row, 4) = src.cellRecord(situation, k, 4);
        g.at(row, 5) = src.cellPct(situation, k, 4);
        g.at(row, 6) = src.cellRecord(situation, k, 7);
        g.at(row, 7) = src.cellPct(situation, k, 7);
        // Range and situation share one number: range 2 of situation 5 gives 2 * 256 + 5 = 517,
        // and 517 % 256 yields 5 again.
        g.at(row, 10) = std::to_string(k * 256 + situation);
        g.setSubject(row, RowSubjectKind::Trend, k * 256 + situation);
    }
}

void collapse(GridData& g, const TrendRowSource& src, int32_t r) {
    g.at(r, 1) = "+";
    // The rows below move up after each deletion, so the next one to go is again at r + 1. The
    // count matches what expand inserted, and the row check stops at the grid's end.
    for (int16_t k = 0; k < src.allLinesIndex() && r + 1 <= g.rows(); ++k) g.deleteRow(r + 1);
}

}  // namespace

void toggleTrendRow(Session& s) {
    OutputState& out = s.output;
    MainGrid& grid = out.grid;
    GridData& g = grid.data;
    const TrendRowSource& src = out.trendRows;
    if (s.shell.CurrentView != view::TeamHistory || !out.TrendRowsShown || grid.CurrentColumn != 0) return;
    const int32_t r = grid.CurrentRow;
    if (r >= 1 && r <= g.rows() && g.columns() >= kTrendGridColumns && src.cellRecord && src.cellPct) {
        // A row without a trend subject counts as situation 0.
        const int16_t situation = static_cast<int16_t>(g.subject(r, RowSubjectKind::Trend).value_or(0) % 256);
        const std::string mark = g.at(r, 1);
        if (mark == "+" || mark == "-") {
            if (mark == "+")
                expand(g, src, r, situation);
            else
                collapse(g, src, r);
            // The window keeps the row the user clicked current and in view.
            s.mainWindow().gridChanged();
        }
    }
    PI_FitGridColumns(s);
    s.mainWindow().gridChanged();
}

}  // namespace zb
