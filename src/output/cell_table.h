#pragma once
// A table of cells, rows 1..rows() and columns 1..columns(), stored row by
// row; a cell outside the bounds raises the subscript error.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "season/errors.h"

namespace zb {

template <class Cell>
class CellTable {
public:
    CellTable() = default;
    CellTable(int32_t rows, int32_t columns) { reset(rows, columns); }

    // Empties the table and gives it new bounds.
    void reset(int32_t rows, int32_t columns) {
        if (rows < 0 || columns < 0) throw ZbError(err::SubscriptOutOfRange);
        cells_.clear();
        cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
        rows_ = rows;
        columns_ = columns;
    }
    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    Cell& at(int32_t row, int32_t column) { return cells_[index(row, column)]; }
    const Cell& at(int32_t row, int32_t column) const { return cells_[index(row, column)]; }

    // An empty row before `row` (rows() + 1 appends).
    void insertRow(int32_t row) {
        if (row < 1 || row > rows_ + 1) throw ZbError(err::SubscriptOutOfRange);
        cells_.insert(cells_.begin() + offset(row), static_cast<size_t>(columns_), Cell());
        ++rows_;
    }
    void deleteRow(int32_t row) {
        const size_t from = index(row, 1);
        cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(from),
                     cells_.begin() + static_cast<std::ptrdiff_t>(from + static_cast<size_t>(columns_)));
        --rows_;
    }
    // Exchanges two whole rows in place.
    void swapRows(int32_t a, int32_t b) {
        if (a == b || columns_ == 0) return;
        static_cast<void>(index(a, 1));
        static_cast<void>(index(b, 1));
        std::swap_ranges(cells_.begin() + offset(a), cells_.begin() + offset(a + 1), cells_.begin() + offset(b));
    }

private:
    std::ptrdiff_t offset(int32_t row) const { return static_cast<std::ptrdiff_t>(row - 1) * columns_; }
    size_t index(int32_t row, int32_t column) const {
        if (row < 1 || row > rows_ || column < 1 || column > columns_) throw ZbError(err::SubscriptOutOfRange);
        return static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) + static_cast<size_t>(column - 1);
    }

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace zb
