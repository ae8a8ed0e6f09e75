#pragma once
// A window's read-only grid over a MainGrid of its own (see
// output/window_grid.h): the grid's texts, captions, fonts and column
// widths as the window's code left them.

#include <QTableView>

#include "output/grid_data.h"

namespace zb::ui {

class GridTableModel;

class WindowGridView : public QTableView {
    Q_OBJECT
public:
    WindowGridView(const MainGrid& grid, QWidget* parent = nullptr);

    // The grid changed: rows, texts, captions and widths are read again.
    void reread();
    // The width and height the grid needs to show every column and row.
    QSize fullSize() const;

private:
    const MainGrid& grid_;
    GridTableModel* model_;
    bool trendRows_ = false;
};

}  // namespace zb::ui
