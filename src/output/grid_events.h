#pragma once
// What the user does on the main grid reaches the view on screen through
// these three entries: the trend rows, the row detail and the sort of the
// report output, unless an edition installs a row detail of its own. While
// an analysis runs none of them does anything.

#include <cstdint>
#include <functional>

namespace zb {

struct Session;

struct GridActions {
    std::function<void(Session&)> toggleTrendRow;
    std::function<void(Session&)> openRowDetail;
    std::function<void(Session&, int16_t column)> sortByColumn;
};

// A click on a cell, once the grid has made it current.
void PI_ToggleTrendRow(Session& s);
// A double click or Enter on the current row.
void PI_OpenRowDetail(Session& s);
// A click on the heading of column c (from 0).
void PI_SortByColumn(Session& s, int16_t column);

}  // namespace zb
