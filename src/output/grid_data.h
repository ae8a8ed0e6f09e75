#pragma once
// GridData, the table behind the main grid, and the main grid's columns and
// styles as the views set them. The window shows them as they stand and
// reads them again when told to.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formulas/font_settings.h"
#include "output/cell_table.h"

namespace zb {

// What a row of the main grid was drawn for: the one its detail window
// opens. A view that sorts moves its rows, so the subject travels with the
// row; a row's number or a ranking left from the drawing no longer names it.
enum class RowSubjectKind : int8_t { None, Stat, Team, Game, Trend };

struct RowSubject {
    RowSubjectKind kind = RowSubjectKind::None;
    // The statistic, the team, the GameTable index, or point range x 256 +
    // situation.
    int32_t value = 0;
};

// A table of cell texts, rows 1..rows() and columns 1..columns(), and the
// subject of each row beside the cells. The subjects are not a column:
// printing, export and copy read every column, and none of them shows
// these. Every change of rows below keeps them with their rows; the table
// underneath is private so that no change of rows can bypass them.
class GridData : private CellTable<std::string> {
public:
    GridData() { reset(1, 2); }

    using CellTable::at;
    using CellTable::columns;
    using CellTable::rows;

    void reset(int32_t rows, int32_t columns) {
        CellTable::reset(rows, columns);
        subjects_.assign(static_cast<size_t>(rows), RowSubject{});
    }
    void insertRow(int32_t row) {
        CellTable::insertRow(row);
        subjects_.insert(subjects_.begin() + (row - 1), RowSubject{});
    }
    void deleteRow(int32_t row) {
        CellTable::deleteRow(row);
        subjects_.erase(subjects_.begin() + (row - 1));
    }
    void swapRows(int32_t a, int32_t b) {
        CellTable::swapRows(a, b);
        if (a != b && columns() > 0)
            std::swap(subjects_[static_cast<size_t>(a - 1)], subjects_[static_cast<size_t>(b - 1)]);
    }

    // A row outside the table raises the subscript error.
    void setSubject(int32_t row, RowSubjectKind kind, int32_t value) {
        if (row < 1 || row > rows()) throw ZbError(err::SubscriptOutOfRange);
        subjects_[static_cast<size_t>(row - 1)] = {kind, value};
    }
    // The row's subject when it is of that kind; none for a row drawn
    // without one (an average, a blank band, a total) and outside the table.
    std::optional<int32_t> subject(int32_t row, RowSubjectKind kind) const {
        if (row < 1 || row > rows()) return std::nullopt;
        const RowSubject& s = subjects_[static_cast<size_t>(row - 1)];
        if (s.kind != kind) return std::nullopt;
        return s.value;
    }

private:
    std::vector<RowSubject> subjects_;
};

enum class ColumnAlign : int16_t { General, Left, Right, Center };

struct GridColumn {
    std::string Caption;
    double Width = 0;  // twips
    ColumnAlign Align = ColumnAlign::General;
    bool Visible = true;     // a hidden column keeps its place in printouts
    int32_t TextColor = -1;  // 0xBBGGRR as the program's colour values are; -1 the grid's own
};

struct MainGrid {
    GridData data;
    std::vector<GridColumn> columns;  // the grid counts them from 0
    int16_t HeadingLines = 1;         // two once a view has set the grid up
    bool HighlightRow = false;        // the whole current row is marked
    FontEntry NormalFont;             // the "Normal" style: cells
    FontEntry HeadingFont;            // the "Heading" style, always centred
    int32_t CurrentRow = 0;           // from 1; 0 none
    int32_t CurrentColumn = 0;        // from 0, as the grid counts
};

}  // namespace zb
