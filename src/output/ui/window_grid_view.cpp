/*
 * Shows a MainGrid in a read-only table whose rows are selected whole. After a change to the grid,
 * reread refreshes the model, heading font, column widths and row heights; fullSize adds up those
 * sizes, so it is right only after reread.
 */
#include "output/ui/window_grid_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <cmath>

#include "formulas/ui/qt_font.h"
#include "output/ui/grid_table_model.h"

namespace zb::ui {

// The model keeps a reference to trendRows_, which stays false, so a "+" or "-" here shows as
// plain text.
WindowGridView::WindowGridView(const MainGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, trendRows_, this)) {
    setModel(model_);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
}

void WindowGridView::reread() {
    model_->reread();
    horizontalHeader()->setFont(qtFont(grid_.HeadingFont));
    // At 96 dots per inch a pixel is 15 twips, so a width of 1500 becomes 100 pixels.
    const double twipsPerPixel = 1440.0 / std::max(1, logicalDpiX());
    for (size_t i = 0; i < grid_.columns.size(); ++i)
        setColumnWidth(static_cast<int>(i), static_cast<int>(std::lround(grid_.columns[i].Width / twipsPerPixel)));
    resizeRowsToContents();
}

QSize WindowGridView::fullSize() const {
    int width = 2 * frameWidth(), height = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    for (int c = 0; c < model_->columnCount(); ++c) width += columnWidth(c);
    for (int r = 0; r < model_->rowCount(); ++r) height += rowHeight(r);
    return {width, height};
}

}  // namespace zb::ui
