#pragma once
// GridData, the table behind the main grid, and the main grid's columns and
// styles as the views set them. The window shows them as they stand and
// reads them again when told to.

#include <cstdint>
#include <string>
#include <vector>

#include "formulas/font_settings.h"
#include "output/cell_table.h"

namespace zb {

// A table of cell texts, rows 1..rows() and columns 1..columns().
class GridData : public CellTable<std::string> {
public:
    GridData() { reset(1, 2); }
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
