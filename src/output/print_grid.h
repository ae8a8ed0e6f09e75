#pragma once
// The grid and list printers: a grid with its data array, one group of the
// trend watch list, and the group the History Viewer shows. On paper each
// places its texts at measured positions and breaks pages; into the print
// file it writes lines whose columns stand at tab positions.

#include <vector>

#include "output/print_job.h"

namespace zb {

// The grid font never shrinks below this size to fit a page's width; a band
// that still does not fit prints at this size.
inline constexpr int16_t kSmallestGridFontSize = 4;

// A band of columns printed side by side, numbered from 1.
struct ColumnBand {
    int first = 0;
    int last = 0;
    bool operator==(const ColumnBand&) const = default;
};

// Bands of `perBand` columns from column `first` to column `count`, each
// starting on the previous band's last column: (count div perBand) + 1 of
// them, and more while columns are left over, so every column is printed.
std::vector<ColumnBand> columnBands(int first, int count, int perBand);

// A heading as two lines: the first carriage return becomes a blank, then
// the heading is split at its first blank.
struct HeadingLines {
    std::string first, second;
};
HeadingLines splitHeading(std::string heading);

void PI_PrintGridData(PrintJob& job, const std::vector<GridColumn>& columns, const GridData& data);
// Group `group` (from 0) of the trend watch list.
void PI_PrintGrid(PrintJob& job, const PrintList& list, size_t group);
// The group the list shows.
void PI_PrintGrid2(PrintJob& job, const PrintList& list);

}  // namespace zb
