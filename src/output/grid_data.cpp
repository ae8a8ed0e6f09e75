/*
 * Keeps the cell texts row after row in one vector, so that a cell is found by arithmetic and
 * inserting or deleting a row shifts the cells behind it. Positions count from 1, and one outside
 * the table throws before the vector is touched.
 */
#include "output/grid_data.h"

#include "season/errors.h"

namespace zb {

void GridData::reset(int32_t rows, int32_t columns) {
    if (rows < 0 || columns < 0) throw ZbError(err::SubscriptOutOfRange);
    cells_.clear();
    cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    rows_ = rows;
    columns_ = columns;
}

size_t GridData::index(int32_t row, int32_t column) const {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) throw ZbError(err::SubscriptOutOfRange);
    // With 4 columns, row 3 and column 2 give 2 * 4 + 1 = 9.
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) + static_cast<size_t>(column - 1);
}

std::string& GridData::at(int32_t row, int32_t column) { return cells_[index(row, column)]; }
const std::string& GridData::at(int32_t row, int32_t column) const { return cells_[index(row, column)]; }

void GridData::insertRow(int32_t row) {
    // rows_ + 1 is allowed: the new row then goes after the last one.
    if (row < 1 || row > rows_ + 1) throw ZbError(err::SubscriptOutOfRange);
    auto at = cells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * columns_;
    cells_.insert(at, static_cast<size_t>(columns_), std::string());
    ++rows_;
}

void GridData::deleteRow(int32_t row) {
    size_t from = index(row, 1);
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(from),
                 cells_.begin() + static_cast<std::ptrdiff_t>(from + static_cast<size_t>(columns_)));
    --rows_;
}

}  // namespace zb
