#pragma once
// The checked entry grid of the data-entry windows: a table of cell texts
// with locked columns and a length limit per column, whose window checks
// every typed value before it is taken. A refused value leaves the cell's
// previous text and the hint line under the grid names the rule; an
// accepted one reaches the window at once (Enter commits in place), and the
// window shows the row again as it now stands. Tab and Shift+Tab go from
// open cell to open cell in reading order, never onto a locked one, and a
// number typed while a locked cell is current goes into the open cell
// after it.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entry/cell_value.h"

class QLabel;
class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

struct EntryColumn {
    QString caption;
    bool locked = false;
    int maxLength = 0;  // 0: no limit
};

class EntryGrid : public QWidget {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget* parent = nullptr);

    void setColumns(const std::vector<EntryColumn>& columns);
    // Rows of cell texts (Windows-1252), one vector per row.
    void setRows(const std::vector<std::vector<std::string>>& rows);
    void setRow(int row, const std::vector<std::string>& texts);
    void setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }
    // Each column as wide as its widest heading or cell in the screen grid
    // font, plus `margin`.
    void fitColumns(const Session& session, const QString& margin);
    // The table as wide as its columns and as high as up to `rows` rows.
    void fitSize(int rows);

    // The window's check of a text typed into a cell (rows and columns
    // from 0); on acceptance it has taken the value.
    std::function<CellCheck(int row, int column, const std::string& typed)> check;
    // The row's texts as they stand after an accepted edit.
    std::function<std::vector<std::string>(int row)> rowTexts;

    bool locked(int column) const;
    // The cell (row, column) that Tab (forward) or Shift+Tab reaches from
    // the given one, over the locked columns and round from the last row
    // to the first; none in a read-only grid. From no cell (-1) forward is
    // the first open cell.
    std::optional<std::pair<int, int>> nextOpenCell(int row, int column, bool forward) const;

    // A typed text handed over as the cell editor hands it on commit.
    CellCheck enter(int row, int column, const QString& text);

    QTableWidget* table() const { return table_; }
    QLabel* hint() const { return hint_; }
    QString text(int row, int column) const;

private:
    QTableWidget* table_;
    QLabel* hint_;
    std::vector<EntryColumn> columns_;
    bool readOnly_ = false;
};

// A table as wide as its columns and as high as up to `rows` rows.
void fitTableSize(QTableWidget& table, int rows);

// The keys that get a keyboard user out of a grid that keeps Tab for its
// cells and back: Ctrl+Tab leaves the grid for the window's first button
// that can be pressed, Ctrl+Shift+Tab goes back to the grid that `grid`
// gives (the one on show). Among the buttons Tab goes on as usual, and
// Space or Enter presses the button with the focus; Enter elsewhere stays
// the grid's. The buttons are the window's at the time of the call.
void leaveGridByKeys(QWidget& window, std::function<QWidget*()> grid);

}  // namespace zb::ui
