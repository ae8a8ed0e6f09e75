#pragma once
// The main grid's model: it shows GridData and the grid's columns as they
// stand and supplies no cells of its own. While the grid holds the
// expandable trend rows, their "+" and "-" in the first column show as
// plus and minus pictures.

#include <QAbstractTableModel>
#include "output/grid_data.h"

namespace zb::ui {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(const MainGrid& grid, const bool& trendRowsShown, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid), trendRows_(trendRowsShown) {}

    // GridData or the columns changed: every view reads them again.
    void reread();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const MainGrid& grid_;
    const bool& trendRows_;
};

}  // namespace zb::ui
