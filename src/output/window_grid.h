#pragma once
// The grids of the windows other than the main window: a table of texts
// with its columns, shown as the window's code sets it and printed from
// the same data.

#include "output/grid_data.h"

namespace zb {

struct Session;

// PI_SetGridColumns: cells in the screen grid font, not bold, headings in
// bold; `count` visible columns without captions.
void PI_SetGridColumns(const Session& s, MainGrid& grid, int count);

// Each column as wide as the widest line of its caption (in the heading
// font) or of its cells (in the screen grid font), plus the width of "00".
void fitWindowGridColumns(const Session& s, MainGrid& grid);

}  // namespace zb
