/*
 * Sets up a table's headings and selection, then sizes its columns in pixels from font metrics.
 * prepareFormulaGrid runs before the cells are filled and fitFormulaGrid after, since it measures
 * the items it finds. The inset helpers give the room the style takes from a column, and the
 * public width functions subtract it, so column fitting and a caller's own wrapping work from the
 * same figures.
 */
#include "formulas/ui/formula_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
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
    // fitFormulaGrid measures headings in the header's own font, so the bold must be set before
    // fitting or the headings would be measured too narrow.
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

int widestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The style draws a cell's text this far inside each side of the cell,
// whose right edge is the grid line.
int cellInset(const QTableWidget& grid) {
    return grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
}
int headingInset(const QTableWidget& grid) {
    return grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
}

}  // namespace

// With an inset of 3 and grid lines shown, a column 100 wide leaves 100 - 6 - 1 = 93 for text. At
// width 0 the result is minus the room taken, which fitFormulaGrid negates to get a column's extra
// width.
int cellTextWidth(const QTableWidget& grid, int width) {
    return width - 2 * cellInset(grid) - (grid.showGrid() ? 1 : 0);
}
int headingTextWidth(const QTableWidget& grid, int width) { return width - 2 * headingInset(grid); }

int wrappedTextHeight(const QFontMetrics& metrics, const QString& text, int width) {
    // The rectangle is far taller than a text needs, and a width of 0 or less is raised to 1 so
    // that it stays valid.
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text).height();
}

void fitFormulaGrid(QTableWidget& grid, const QFont& font, const QString& margin, const std::vector<double>& shares) {
    grid.setFont(font);
    QFontMetrics cells(font);
    QFontMetrics headings(grid.horizontalHeader()->font());
    // What a column needs beyond its text: the margin, and the room the grid
    // keeps around a cell's text or a heading.
    const int beyond = std::max(-cellTextWidth(grid, 0), -headingTextWidth(grid, 0)) + cells.horizontalAdvance(margin);
    for (int c = 0; c < grid.columnCount(); ++c) {
        int widest = 0, word = 0;
        if (const QTableWidgetItem* h = grid.horizontalHeaderItem(c)) {
            widest = widestLine(headings, h->text());
            word = widestWord(headings, h->text());
        }
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem* item = grid.item(r, c)) {
                widest = std::max(widest, widestLine(cells, item->text()));
                word = std::max(word, widestWord(cells, item->text()));
            }
        const double share = static_cast<size_t>(c) < shares.size() ? shares[static_cast<size_t>(c)] : 1.0;
        const int text = static_cast<int>(std::nearbyint(widest * share));
        // A widest text of 125 at share 0.5 gives 62.5, rounded to 62; if the widest word takes
        // 70, the column gets 70 plus the extra.
        grid.setColumnWidth(c, (share < 1.0 ? std::max(text, word) : text) + beyond);
    }
}

}  // namespace zb::ui
