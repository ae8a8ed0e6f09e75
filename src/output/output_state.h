#pragma once
// What the report output keeps between views: the page being built, the
// main grid with its sort tables, row actions and detail-window inputs,
// the page counter, and the export request with its tables.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "output/cell_table.h"
#include "output/export_dialog.h"
#include "output/grid_data.h"
#include "output/grid_events.h"
#include "output/grid_sort.h"
#include "output/html_page.h"
#include "output/output_windows.h"
#include "output/print_job.h"
#include "output/row_detail.h"
#include "output/trend_rows.h"
#include "output/variant_table.h"

namespace zb {

struct OutputState {
    HtmlPage page;
    MainGrid grid;
    // An edition with a row detail of its own replaces openRowDetail.
    GridActions gridActions{toggleTrendRow, openRowDetail, sortGridByHeading};
    RowDetailInputs detail;
    RowDetailWindows detailWindows;
    TrendRowSource trendRows;

    // Per grid column (1..C): sort kind, next sort direction, sorted column.
    std::vector<int16_t> GridColumnKind;
    std::vector<int16_t> GridSortOrder;
    int16_t GridSortColumn = 1;
    // The grid holds the expandable rows of the team history view.
    bool TrendRowsShown = false;
    // The power chart's ratings: row r of the grid, date k (1 the newest)
    // at (r, k); column D + 1 is not used. Valid while the grid holds the
    // chart; PI_InitGrid clears the flag.
    CellTable<float> PowerChartData;
    bool PowerChartDataValid = false;
    // The chart's number of dates D, as the power graph reads it.
    int32_t powerChartDates() const { return std::max(0, PowerChartData.columns() - 1); }

    // Page files are html0.htm, html1.htm, ... for the whole process.
    int32_t NextPageNumber = 0;
    // The address the web page view showed last.
    std::string LastWebAddress;

    PrintState print;

    ExportRequest exportRequest;
    // The last export's table, and the page table of the last view export.
    VariantTable ExportTable;
    VariantTable ExportPageTable;
    OutputWindows windows;
};

}  // namespace zb
