#include "formulas/ui/formula_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <cmath>

#include "formulas/ui/qt_font.h"
#include "session/session.h"

namespace zb::ui {

QFont formulaGridFont(const Session& session) { return qtFont(session.fonts[kScreenGridFont]); }

void prepareFormulaGrid(QTableWidget& grid, const QStringList& headings) {
    grid.setColumnCount(static_cast<int>(headings.size()));
    grid.setHorizontalHeaderLabels(headings);
    grid.verticalHeader()->hide();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont heading = grid.horizontalHeader()->font();
    heading.setBold(true);
    grid.horizontalHeader()->setFont(heading);
}

namespace {

// A text of several lines is as wide as its widest line.
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

void fitFormulaGrid(QTableWidget& grid, const QFont& font, const QString& margin, const std::vector<double>& shares) {
    grid.setFont(font);
    QFontMetrics cells(font);
    QFontMetrics headings(grid.horizontalHeader()->font());
    for (int c = 0; c < grid.columnCount(); ++c) {
        int widest = 0;
        if (const QTableWidgetItem* h = grid.horizontalHeaderItem(c)) widest = widestLine(headings, h->text());
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem* item = grid.item(r, c))
                widest = std::max(widest, widestLine(cells, item->text()));
        double share = static_cast<size_t>(c) < shares.size() ? shares[static_cast<size_t>(c)] : 1.0;
        grid.setColumnWidth(c, static_cast<int>(std::nearbyint(widest * share)) + cells.horizontalAdvance(margin));
    }
}

}  // namespace zb::ui
